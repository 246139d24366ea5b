// Runs inside the game's script before main(): the saved game's folder (/save) is kept in the browser's
// IndexedDB. It is read back before the game starts and written out whenever the game asks (persistSave),
// one write at a time; a request made during a write starts one more write after it.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("saved-game");
  FS.syncfs(true, function (error) {
    if (error) Module["persistProblem"] = "the browser keeps no saved game here (" + error + ")";
    removeRunDependency("saved-game");
  });
});

var persistState = { writing: false, again: false, writes: 0 };
Module["persistSave"] = function () {
  if (persistState.writing) {
    persistState.again = true;
    return;
  }
  persistState.writing = true;
  FS.syncfs(false, function (error) {
    persistState.writing = false;
    persistState.writes++;
    if (error) Module["persistProblem"] = "the saved game could not be written to the browser (" + error + ")";
    else delete Module["persistProblem"];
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
