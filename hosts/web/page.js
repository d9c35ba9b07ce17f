// The page around the game: the canvas's size, the frame loop, touch, mouse and
// the accelerometer, the first tap's sound, and a few look-ups for the page's tests.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const standardGravity = 9.80665;

  // What the first drawn frame waited for, for the benchmark, and how many were drawn.
  let firstFrameAt = null;
  let framesDrawn = 0;
  // The game can be asked about only once it runs.
  let started = false;

  const Module = window.Module = {
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    postRun: [start],
  };

  // Canvas pixels match the screen's, so drawing is crisp at any pixel ratio.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  function frame(time) {
    // A hidden tab draws nothing; the browser mostly stops calling then anyway.
    if (!document.hidden) {
      fitCanvas();
      Module._web_frame(time / 1000, canvas.width, canvas.height);
      if (firstFrameAt === null) firstFrameAt = performance.now();
      ++framesDrawn;
    }
    requestAnimationFrame(frame);
  }

  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * canvas.width / box.width, (event.clientY - box.top) * canvas.height / box.height];
  }

  // Contacts by the browser's pointer ids, each given the lowest free number, so the
  // first finger is touch 0 as on a phone.
  const contacts = new Map();
  function contactNumber(pointerId) {
    const used = new Set(contacts.values());
    let number = 0;
    while (used.has(number)) ++number;
    contacts.set(pointerId, number);
    return number;
  }

  let soundAsked = false;
  function firstTap() {
    if (soundAsked) return;
    soundAsked = true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) {
      try {
        const audio = new Context();
        const gain = audio.createGain();
        gain.connect(audio.destination);
        Module.sidethinkSound = { audio: audio, gain: gain };
        audio.resume().catch(function () {});
        Module._web_sound_allowed(audio.sampleRate);
      } catch (e) {
        console.log('sidethink: no sound (' + e + ')');
      }
    }
    // Some browsers read the accelerometer only once the player allows it.
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(function () {});
  }

  function onPointer(kind) {
    return function (event) {
      event.preventDefault();
      if (kind === 0) {
        if (contacts.has(event.pointerId)) return;
        canvas.setPointerCapture(event.pointerId);
        const point = canvasPoint(event);
        Module._web_contact(0, contactNumber(event.pointerId), point[0], point[1]);
        return;
      }
      if (!contacts.has(event.pointerId)) return;
      const number = contacts.get(event.pointerId);
      const point = canvasPoint(event);
      if (kind !== 1) contacts.delete(event.pointerId);
      Module._web_contact(kind, number, point[0], point[1]);
      // A finger's lift, not its press, is what lets a page start sound and ask for
      // the accelerometer.
      if (kind === 2) firstTap();
    };
  }

  function start() {
    started = true;
    canvas.addEventListener('pointerdown', onPointer(0));
    canvas.addEventListener('pointermove', onPointer(1));
    canvas.addEventListener('pointerup', onPointer(2));
    canvas.addEventListener('pointercancel', onPointer(3));
    document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    // Devices report the push that holds them up; the game reads gravity's pull,
    // a phone lying face up being (0, 0, -1).
    window.addEventListener('devicemotion', function (event) {
      const a = event.accelerationIncludingGravity;
      if (!a || a.x === null) return;
      Module._web_motion(-a.x / standardGravity, -a.y / standardGravity, -a.z / standardGravity);
    });
    // The simulated ad network's answers come by this timer; a page has no second thread.
    setInterval(function () { Module._web_advert_timer(); }, 50);
    requestAnimationFrame(frame);
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('service-worker.js').catch(function () {});
  }

  // For the page's tests: the scene shown, and where an object is, in page pixels.
  window.sidethinkTest = {
    scene: function () { return started ? Module.UTF8ToString(Module._web_scene_name()) : null; },
    rect: function (name) {
      if (!started) return null;
      const size = Module.lengthBytesUTF8(name) + 1;
      const text = Module._malloc(size);
      Module.stringToUTF8(name, text, size);
      const found = Module._web_object_rect(text);
      Module._free(text);
      if (!found) return null;
      const at = found >> 2, box = canvas.getBoundingClientRect();
      const scale = box.width / canvas.width;
      return { x: box.left + Module.HEAPF32[at] * scale, y: box.top + Module.HEAPF32[at + 1] * scale,
        width: Module.HEAPF32[at + 2] * scale, height: Module.HEAPF32[at + 3] * scale };
    },
    // Every notice the page has shown over the game, oldest first.
    notices: function () { return (Module.sidethinkNotices || []).slice(); },
    firstFrameAt: function () { return firstFrameAt; },
    framesDrawn: function () { return framesDrawn; },
  };
})();
