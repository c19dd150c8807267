// The page's side of the engine, run before main(): the game's data and
// the store's folder. The store lives in IndexedDB (the browser's persistent
// storage): it is loaded into the in-memory file system before the game
// starts, and every frame that saved something copies it back
// (Module.emberlinePersist, called from the store's end-of-frame commit).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.EMBERLINE_ASSETS = '/assets';
  ENV.XDG_DATA_HOME = '/persist';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('emberline-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('store: cannot load the saved progress from the browser: ' + err);
    removeRunDependency('emberline-store');
  });
});

// One copy at a time; a request during a copy runs again right after it,
// so the last frame's save always lands.
Module.emberlinePersistState = { running: false, again: false, done: 0 };
Module.emberlinePersist = function () {
  var s = Module.emberlinePersistState;
  if (s.running) { s.again = true; return; }
  s.running = true;
  FS.syncfs(false, function (err) {
    s.running = false;
    if (err) console.error('store: cannot save to the browser: ' + err);
    else s.done++;
    if (s.again) { s.again = false; Module.emberlinePersist(); }
  });
};
