// Runs in the page before the game starts (and in node for the scripted playthroughs).

// The save folder lives on IndexedDB: mounted and read before main, so the first scene
// already sees the progress; written back after each save (Module.whiskerlockSaves.keep,
// called from the game). Node has no IndexedDB: its runs name their save files.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Under node (the scripted playthroughs) the machine's files are reached under /host.
  if (ENVIRONMENT_IS_NODE) {
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
  }
  if (typeof indexedDB === 'undefined') return;
  ENV.XDG_DATA_HOME = '/saves';
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('whiskerlock-saves');
  FS.syncfs(true, function (error) {
    if (error) err('[warning] the saved progress could not be read: ' + error);
    removeRunDependency('whiskerlock-saves');
  });
});

// One write to IndexedDB at a time; a save during a write is written once that one ends.
// `busy` is what a page (or the reload test) waits on before it goes away.
Module.whiskerlockSaves = {
  busy: false,
  again: false,
  keep: function () {
    var saves = Module.whiskerlockSaves;
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(false, function (error) {
      if (error) err('[error] the progress could not be saved: ' + error);
      saves.busy = false;
      if (saves.again) {
        saves.again = false;
        saves.keep();
      }
    });
  },
};

// Browsers keep sound off until the player touches the page: SDL's audio context starts
// suspended and is resumed on the first touch, click or key (the events that may start it).
if (typeof document !== 'undefined') {
  var unlockEvents = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  var unlockAudio = function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      unlockEvents.forEach(function (name) { document.removeEventListener(name, unlockAudio, true); });
    } else {
      context.resume();
    }
  };
  unlockEvents.forEach(function (name) { document.addEventListener(name, unlockAudio, true); });
}
