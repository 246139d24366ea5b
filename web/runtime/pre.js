// Runs inside the game's script before main(): the saved game's folder (/save) is kept in the browser's
// IndexedDB. It is read back before the game starts and written out whenever the game asks (persistSave),
// one write at a time; a request made during a write starts one more write after it.
var persistState = { writing: false, again: false, writes: 0, unavailable: false };
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/save");
  // No IndexedDB at all (some private windows): the game plays, and says its progress is not kept.
  // (Emscripten's IDBFS would stop the whole program on finding none.)
  if (typeof indexedDB == "undefined" || !indexedDB) {
    console.warn("The saved game cannot be kept: this browser has no IndexedDB here");
    Module["persistProblem"] = "this browser does not keep saved games";
    persistState.unavailable = true;
    return;
  }
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("saved-game");
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn("The saved game could not be read from IndexedDB: " + error);
      Module["persistProblem"] = "this browser does not keep saved games";
    }
    removeRunDependency("saved-game");
  });
});

Module["persistSave"] = function () {
  if (persistState.unavailable) return;
  if (persistState.writing) {
    persistState.again = true;
    return;
  }
  persistState.writing = true;
  FS.syncfs(false, function (error) {
    persistState.writing = false;
    persistState.writes++;
    if (error) {
      const first = !Module["persistProblem"];
      console.warn("The saved game could not be written to IndexedDB: " + error);
      Module["persistProblem"] = "this browser does not keep saved games";
      if (first && Module["_web_persist_failed"])
        Module["ccall"]("web_persist_failed", null, ["string"], [Module["persistProblem"]]);
    }
    if (Module["onPersisted"]) Module["onPersisted"](persistState.writes, error);
    if (persistState.again) {
      persistState.again = false;
      Module["persistSave"]();
    }
  });
};
Module["persistIdle"] = function () {
  return !persistState.writing && !persistState.again;
};
