# The Debian package (CPack's DEB generator), made from the install rules: `scripts/package.sh`
# builds it as build/drift-garage_<version>_<arch>.deb. Its library dependencies are read off the
# binary by dpkg-shlibdeps; what the game loads at run time without linking (the typeface, an OpenGL
# driver) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAME_INSTALL_NAME})
set(CPACK_PACKAGE_VENDOR "${GAME_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car game: drive, drift and tune two cars through ten obstacle courses")
set(CPACK_PACKAGE_DESCRIPTION "A single-player car game. Two cars wait in a garage, where coins buy
engine, top-speed and brake steps, paint, rims, stickers, a drive type, driving aids and nitro; then
the chosen car drives through ten courses with moving obstacles, diamonds, checkpoints and a goal pad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "${GAME_INSTALL_NAME}_${PROJECT_VERSION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GAME_COMPANY_NAME} <games@${GAME_STORE_HOST}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${GAME_STORE_HOST}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libepoxy opens the OpenGL library itself, and SDL2_ttf is handed the typeface's file.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
