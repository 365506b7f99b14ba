// Runs inside the game's module before its code starts: the command line from the page's address, the
// data folder kept in the browser's storage, and the page's hooks into the frames.

// `?args=--autoplay%20--levels%201` is the command line, as on the desktop.
(function () {
  var args = new URLSearchParams(location.search).get('args');
  if (args) Module['arguments'] = args.split(/\s+/).filter(function (a) { return a.length > 0; });
})();

// The data folder is /saved/boardcut, mirrored to IndexedDB: what the last visit saved is read back
// before the game starts, and each write the game makes is mirrored when it is made (see
// Module.persistDataFolder, called by the game after every finished write).
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  ENV['XDG_DATA_HOME'] = '/saved';
  FS.mkdir('/saved');
  FS.mount(IDBFS, {}, '/saved');
  addRunDependency('saved-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('boardcut: the saved progress cannot be read from this browser: ' + error);
    removeRunDependency('saved-data');
  });
}]);

(function () {
  var mirroring = false;
  var again = false;
  function mirror() {
    mirroring = true;
    FS.syncfs(false, function (error) {
      mirroring = false;
      if (error) console.warn('boardcut: the progress cannot be saved in this browser: ' + error);
      if (again) {
        again = false;
        mirror();
      }
    });
  }
  // One mirror at a time; writes made while one runs are taken by one more after it.
  Module['persistDataFolder'] = function () {
    if (mirroring) again = true;
    else mirror();
  };
})();
