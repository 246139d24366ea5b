#pragma once
// A test-only SQLite file layer over the normal one that can make file creation or every write fail,
// standing in for a full disk or a file that cannot be created; it also counts opens of main files.

#include <sqlite3.h>

#include <atomic>

namespace prefs_test {

struct FaultSwitches {
    std::atomic<bool> fail_writes{false};  // every write reports a full disk
    std::atomic<bool> fail_opens{false};   // no file can be opened or created
    // The log's index file cannot grow, as on a full disk: no log can be read or written.
    std::atomic<bool> fail_log_index{false};
    std::atomic<int> main_file_opens{0};  // attempts to open a main database file, failed ones too
};

inline FaultSwitches& faults() {
    static FaultSwitches switches;
    return switches;
}

namespace faulty_vfs_detail {

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the normal layer's file, stored right after this struct
};

inline sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

inline int close(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
inline int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
inline int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (faults().fail_writes) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
inline int sync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
inline int file_size(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
inline int lock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
inline int unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
inline int check_reserved(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
inline int file_control(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
inline int sector_size(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
inline int device_characteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
inline int shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (faults().fail_log_index) return SQLITE_IOERR_SHMSIZE;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
inline int shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void shm_barrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
inline int shm_unmap(sqlite3_file* f, int delete_flag) {
    return real(f)->pMethods->xShmUnmap(real(f), delete_flag);
}
inline int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
inline int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

inline const sqlite3_io_methods kMethods = {
    3,
    close,
    read,
    write,
    truncate,
    sync,
    file_size,
    lock,
    unlock,
    check_reserved,
    file_control,
    sector_size,
    device_characteristics,
    shm_map,
    shm_lock,
    shm_barrier,
    shm_unmap,
    fetch,
    unfetch,
};

inline sqlite3_vfs*& normal_vfs() {
    static sqlite3_vfs* vfs = nullptr;
    return vfs;
}

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* self = reinterpret_cast<File*>(file);
    self->base.pMethods = nullptr;
    if (flags & SQLITE_OPEN_MAIN_DB) ++faults().main_file_opens;
    if (faults().fail_opens) return SQLITE_CANTOPEN;
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    sqlite3_vfs* normal = normal_vfs();
    const int rc = normal->xOpen(normal, name, self->real, flags, out_flags);
    if (rc == SQLITE_OK) self->base.pMethods = &kMethods;
    return rc;
}

}  // namespace faulty_vfs_detail

// Installs the faulty layer as SQLite's default for its lifetime; switches start off.
class ScopedFaultyVfs {
public:
    ScopedFaultyVfs() {
        normal_ = sqlite3_vfs_find(nullptr);
        faulty_vfs_detail::normal_vfs() = normal_;
        vfs_ = *normal_;
        vfs_.pNext = nullptr;
        vfs_.zName = "prefs-test-faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(faulty_vfs_detail::File)) + normal_->szOsFile;
        vfs_.xOpen = faulty_vfs_detail::open;
        reset();
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~ScopedFaultyVfs() {
        reset();
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(normal_, 1);
    }
    ScopedFaultyVfs(const ScopedFaultyVfs&) = delete;
    ScopedFaultyVfs& operator=(const ScopedFaultyVfs&) = delete;

private:
    static void reset() {
        faults().fail_writes = false;
        faults().fail_opens = false;
        faults().fail_log_index = false;
        faults().main_file_opens = 0;
    }
    sqlite3_vfs* normal_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace prefs_test
