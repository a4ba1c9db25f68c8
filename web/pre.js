// Runs before the game starts: the save directory on IndexedDB, and copying it back there.
//
// SDL_GetPrefPath puts the saves under /libsdl. That folder is IndexedDB's (IDBFS), read into
// memory before main() runs, so the preference store opens what the last visit saved. After a
// frame that committed a write the platform calls Module.fairwaySync(); so does the page when
// it is hidden or left. A sync asked while one runs is run once more after it: the last one
// always sees the last write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('fairway-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('saves could not be read from the browser storage:', error);
    removeRunDependency('fairway-saves');
  });
});

Module.fairwaySyncState = { running: false, again: false, done: 0 };
Module.fairwaySync = function () {
  var state = Module.fairwaySyncState;
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  FS.syncfs(false, function (error) {
    if (error) console.warn('saves could not be written to the browser storage:', error);
    state.running = false;
    state.done++;
    if (state.again) {
      state.again = false;
      Module.fairwaySync();
    }
  });
};

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.calledRun) Module.fairwaySync();
});
window.addEventListener('pagehide', function () {
  if (Module.calledRun) Module.fairwaySync();
});

// Browsers let a page's sound start only from a user gesture: a touchstart is none (a touchend
// is), and a tap sends no mousedown. SDL opens its audio context at start; every gesture that
// counts resumes it if it is not running (a phone may also suspend it, e.g. for a call).
function fairwayResumeAudio() {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state !== 'running' && context.resume) {
    context.resume().catch(function (error) { console.warn('sound could not start: ' + error); });
  }
}
['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, fairwayResumeAudio, { capture: true, passive: true });
});
