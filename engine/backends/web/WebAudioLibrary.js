// The page's side of the web audio output (see WebAudio.hpp). Emscripten's OpenAL keeps one WebAudio
// context per OpenAL context in AL.contexts; these functions tell when the first gesture has come (the
// output is made only then), resume the contexts on later gestures and let the page read their state.
mergeInto(LibraryManager.library, {
  kiln_web_audio_listen__deps: ['$AL'],
  kiln_web_audio_listen: function () {
    if (typeof window === 'undefined' || Module.kilnAudio) {
      return;
    }
    function contexts() {
      var list = [];
      for (var id in AL.contexts) {
        list.push(AL.contexts[id].audioCtx);
      }
      return list;
    }
    var hasWebAudio = typeof AudioContext !== 'undefined' || typeof webkitAudioContext !== 'undefined';
    // A refused resume (no gesture in the browser's eyes) is tried again at the next gesture.
    function resume() {
      Module.kilnAudio.gestured = true;
      contexts().forEach(function (audio) {
        if (audio.state !== 'running' && audio.state !== 'closed') {
          var done = audio.resume();
          if (done && done.catch) {
            done.catch(function () {});
          }
        }
      });
    }
    // touchstart is not a gesture that may start audio; the end of a touch is.
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    });
    Module.kilnAudio = {
      framesMixed: 0,
      gestured: false,
      mayOpen: function () { return Module.kilnAudio.gestured || !hasWebAudio; },
      contexts: contexts,
      state: function () {
        var list = contexts();
        if (list.length) return list[0].state;
        return hasWebAudio && !Module.kilnAudio.gestured ? 'suspended' : 'none';
      }
    };
  },
  kiln_web_audio_may_open: function () {
    return !Module.kilnAudio || Module.kilnAudio.mayOpen() ? 1 : 0;
  },
  kiln_web_audio_report: function (framesMixed) {
    if (Module.kilnAudio) {
      Module.kilnAudio.framesMixed = framesMixed;
    }
  }
});
