// The page around the game: the canvas's size, the frame loop, touch, mouse, the
// accelerometer and its keyboard and mouse stand-ins, the first tap's sound, and a
// few look-ups for the page's tests.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const standardGravity = 9.80665;

  // Where a first visit's time goes, for the benchmark: marks named "sidethink: ..."
  // as the page runs, the content comes, the game is compiled, main starts and ends.
  performance.mark('sidethink: page script runs');
  // What the first drawn frame waited for, for the benchmark, and how many frames ran.
  let firstFrameAt = null;
  let framesDrawn = 0;
  // The game can be asked about only once it runs.
  let started = false;

  // The game's two big files, fetched by the page from its first moment, side by
  // side (index.html has already asked for them), so the bar under the game's name
  // shows how much of them has come. The game's script is taken in once the content
  // is here: it would ask for the content again if it came first.
  const loader = document.getElementById('loader');
  const loaderFill = document.getElementById('loader-fill');
  const loaderBar = document.getElementById('loader-bar');
  const expectedBytes = Number(loader.dataset.bytes) || 0;
  let arrivedBytes = 0;
  let content = null;

  function showArrived(bytes) {
    arrivedBytes += bytes;
    if (!expectedBytes) return;
    const percent = Math.min(100, Math.round(100 * arrivedBytes / expectedBytes));
    loaderFill.style.width = Math.max(4, percent) + '%';
    loaderBar.setAttribute('aria-valuenow', String(percent));
  }

  // The same response, its body counted as the game reads it. The bytes counted
  // are those unpacked, which is what the build's sizes are.
  function counted(response) {
    if (!response.ok) throw new Error(response.url + ' answered ' + response.status);
    // A browser that cannot hand on a stream loads all the same, with a bar that waits.
    if (!response.body || typeof ReadableStream !== 'function') return response;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) { controller.close(); return; }
          showArrived(part.value.byteLength);
          controller.enqueue(part.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); },
    });
    return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
  }

  // Said on the loader, which stays: the bar would otherwise wait for ever.
  function cannotStart(why, forThePlayer) {
    console.error('sidethink: the game cannot start: ' + why);
    document.getElementById('loader-problem').textContent = forThePlayer || 'The game could not be loaded. Check the connection and reload the page.';
  }

  // The compiled game, compiled while it arrives where the server names it as
  // WebAssembly, as it should: from the page's first moment, beside the content and
  // the game's script, so that it is ready by the time the script asks for it.
  const compiled = fetch('sidethink.wasm', { credentials: 'same-origin' }).then(counted).then(function (response) {
    const type = response.headers.get('Content-Type') || '';
    if (WebAssembly.compileStreaming && type.split(';')[0].trim() === 'application/wasm')
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (code) { return WebAssembly.compile(code); });
  });
  // A failure is said once the game's script asks for the game, not as a stray rejection before.
  compiled.catch(function () {});
  fetch('sidethink.data', { credentials: 'same-origin' }).then(counted)
    .then(function (response) { return response.arrayBuffer(); })
    .then(function (data) {
      content = data;
      performance.mark('sidethink: content here');
      const script = document.createElement('script');
      script.src = 'sidethink.js';
      script.onerror = function () { cannotStart('sidethink.js did not load'); };
      document.body.appendChild(script);
    })
    .catch(function (error) { cannotStart(String(error)); });

  // For the page's tests: ?testAds={...} sets the simulated ad network for this visit
  // as a settings file's "testAds" would ({"loadLatencySeconds": 0}: adverts answer at once).
  const testAds = new URLSearchParams(location.search).get('testAds');

  const Module = window.Module = {
    arguments: testAds === null ? [] : ['--test-ads', testAds],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () { performance.mark('sidethink: main starts'); },
    postRun: [start],
    instantiateWasm: function (imports, receive) {
      compiled.then(function (module) {
        performance.mark('sidethink: game compiled');
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) { cannotStart(String(error)); });
      return {};
    },
    getPreloadedPackage: function () {
      const data = content;
      content = null; // kept by the game's file system from now on
      return data;
    },
    onAbort: function (why) { cannotStart(String(why)); },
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
      if (firstFrameAt === null) {
        // A first frame shows the first scene, unless the game could not start
        // (it says why in the console: its content, say); the page says that it could not.
        if (!window.sidethinkTest.scene()) {
          cannotStart('the game did not start', 'The game could not start.');
          return;
        }
        firstDrawn();
      }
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
        Module._web_no_sound_device();
      }
    } else {
      Module._web_no_sound_device();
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
    performance.mark('sidethink: main done');
    started = true;
    canvas.addEventListener('pointerdown', onPointer(0));
    canvas.addEventListener('pointermove', onPointer(1));
    canvas.addEventListener('pointerup', onPointer(2));
    canvas.addEventListener('pointercancel', onPointer(3));
    // On a computer S, or a quick flick of the mouse, shakes, as the hints say there.
    canvas.addEventListener('pointermove', function (event) {
      if (event.pointerType !== 'mouse') return;
      const point = canvasPoint(event);
      Module._web_mouse_moved(event.timeStamp / 1000, point[0], point[1]);
    });
    document.addEventListener('keydown', function (event) {
      if (event.repeat || event.ctrlKey || event.metaKey || event.altKey) return;
      if (event.key === 's' || event.key === 'S') Module._web_shake_key();
      if (event.key === 'Escape') Module._web_access_escape();
    });
    // A press on the accessible layer's buttons is the player's first touch as well.
    document.getElementById('access').addEventListener('click', firstTap);
    document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    // Devices report the push that holds them up; the game reads gravity's pull,
    // a phone lying face up being (0, 0, -1).
    window.addEventListener('devicemotion', function (event) {
      const a = event.accelerationIncludingGravity;
      if (!a || a.x === null) return;
      Module._web_motion(-a.x / standardGravity, -a.y / standardGravity, -a.z / standardGravity);
    });
    // The browser's own wish for less motion, followed when the player changes it.
    if (window.matchMedia) {
      const lessMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
      Module._web_reduced_motion(lessMotion.matches ? 1 : 0);
      lessMotion.addEventListener('change', function (event) { Module._web_reduced_motion(event.matches ? 1 : 0); });
    }
    // The browser's text size, as its root font size over the usual 16 px, looked at
    // again when the page is resized or comes back into sight (where a change shows).
    function followTextSize() {
      const root = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
      Module._web_text_size(Math.min(2, Math.max(1, root / 16)));
    }
    followTextSize();
    window.addEventListener('resize', followTextSize);
    document.addEventListener('visibilitychange', followTextSize);
    // The simulated ad network's answers come by this timer; a page has no second thread.
    setInterval(function () { Module._web_advert_timer(); }, 50);
    // The first frame is drawn at once, not at the next animation frame: the
    // browser shows it with the next frame it composes either way, and it is ready
    // for that one sooner.
    frame(performance.now());
  }

  // The game is on the screen: the loader goes.
  function firstDrawn() {
    firstFrameAt = performance.now();
    loader.hidden = true;
    keepForOffline();
  }

  // The service worker keeps every file for offline play. Its install asks for the
  // page's files again (the browser's own copies, still current, are what it keeps)
  // and fetches every emoji drawing, a hundred files: it starts once the screen the
  // game opened on has all its drawings (or has waited long enough for them) and the
  // page is idle, so that none of it competes with what the first screen shows.
  const longestWaitForDrawingsMs = 5000;
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const register = function () { navigator.serviceWorker.register('service-worker.js').catch(function () {}); };
    const whenIdle = window.requestIdleCallback ? function () { requestIdleCallback(register, { timeout: 1000 }); } : register;
    const waitingSince = performance.now();
    (function startScreenWhole() {
      const emoji = Module.sidethinkEmoji.report();
      const settled = emoji.index === 'failed' || (emoji.index === 'ready' && emoji.waiting.length === 0);
      if (settled || performance.now() - waitingSince > longestWaitForDrawingsMs) whenIdle();
      else setTimeout(startScreenWhole, 100);
    })();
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
    // Of those, the frames that drew the canvas: a frame that would show what it
    // already shows leaves it as it is.
    framesPainted: function () { return started ? Module.sidethinkFramesPainted() : 0; },
  };
})();
