// The page's side of hosts/web/page_calls.h: the canvas, the browser's storage,
// links, sharing and sound, called by the game compiled to WebAssembly.
mergeInto(LibraryManager.library, {
  $sidethinkPage: {
    context: null,
    // Set when the canvas lost what it showed: the next frame is drawn whatever its
    // commands (st_page_changed; page_emoji.js has a flag of its own).
    changed: true,
    // How many frames were drawn on the canvas, for the page's tests.
    framesPainted: 0,
    // A canvas whose context the browser took back comes back blank, and a layer
    // with no picture.
    onRestored: function (canvas) {
      canvas.addEventListener('contextrestored', function () {
        sidethinkPage.changed = true;
        sidethinkPage.layerPicture = null;
      });
    },
    colour: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    // A rounded rectangle as a path; radii larger than half a side are cut to it.
    roundedPath: function (ctx, x, y, w, h, radius) {
      const r = Math.max(0, Math.min(radius, w / 2, h / 2));
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    // Clips to the triangles of a partial fill, given in the area's unit square with
    // y up; nothing to do for a whole picture.
    clipToFill: function (ctx, x, y, w, h, points, count) {
      if (!count) return;
      ctx.beginPath();
      for (let i = 0; i + 2 < count; i += 3) {
        for (let k = 0; k < 3; ++k) {
          const px = HEAPF32[(points >> 2) + 2 * (i + k)];
          const py = HEAPF32[(points >> 2) + 2 * (i + k) + 1];
          const sx = x + px * w, sy = y + (1 - py) * h;
          if (k === 0) ctx.moveTo(sx, sy); else ctx.lineTo(sx, sy);
        }
        ctx.closePath();
      }
      ctx.clip();
    },
    // Breaks a label into lines no wider than `width` (0: only at its line breaks).
    lines: function (ctx, text, width) {
      const out = [];
      for (const paragraph of text.split('\n')) {
        if (!width) { out.push(paragraph); continue; }
        let line = '';
        for (const word of paragraph.split(' ')) {
          const tried = line ? line + ' ' + word : word;
          if (line && ctx.measureText(tried).width > width) {
            out.push(line);
            line = word;
          } else {
            line = tried;
          }
        }
        out.push(line);
      }
      return out;
    },
    // Every notice shown, for the page's tests, which cannot count on catching one
    // in its few seconds on a busy machine.
    noticesShown: [],
    notice: function (text, milliseconds) {
      sidethinkPage.noticesShown.push(text);
      const box = document.getElementById('notice');
      if (!box) return;
      box.textContent = text;
      box.classList.add('shown');
      clearTimeout(box.hideTimer);
      box.hideTimer = setTimeout(function () { box.classList.remove('shown'); }, milliseconds || 2500);
    },
  },

  $sidethinkPage__postset: "Module['sidethinkNotices'] = sidethinkPage.noticesShown;"
    + "Module['sidethinkFramesPainted'] = function () { return sidethinkPage.framesPainted; };",

  st_page_changed__deps: ['$sidethinkPage', '$sidethinkEmoji'],
  st_page_changed: function () {
    const changed = sidethinkPage.changed || sidethinkEmoji.changed;
    sidethinkPage.changed = false;
    sidethinkEmoji.changed = false;
    return changed ? 1 : 0;
  },

  st_begin_frame__deps: ['$sidethinkPage'],
  st_begin_frame: function (x, y, w, h) {
    const page = sidethinkPage;
    if (!page.context) {
      const screen = document.getElementById('screen');
      page.context = screen.getContext('2d', { alpha: false });
      page.onRestored(screen);
    }
    ++page.framesPainted;
    const ctx = page.context;
    ctx.save();
    ctx.fillStyle = 'rgb(12,12,16)';
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.fillStyle = '#fff';
    ctx.fillRect(x, y, w, h);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    page.screenArea = { x: x, y: y, w: w, h: h };
  },
  st_end_frame__deps: ['$sidethinkPage', '$sidethinkEmoji'],
  st_end_frame: function () {
    sidethinkPage.context.restore();
    sidethinkEmoji.endFrame();
  },

  st_layer_begin__deps: ['$sidethinkPage'],
  st_layer_begin: function (picture) {
    const page = sidethinkPage, screen = page.context;
    if (page.layerUnavailable) return 0;
    if (!page.layer) {
      page.layer = document.createElement('canvas');
      page.layerContext = page.layer.getContext('2d');
      if (!page.layerContext) { page.layerUnavailable = true; return 0; }
      page.onRestored(page.layer);
    }
    const canvas = screen.canvas, layer = page.layer;
    if (layer.width !== canvas.width || layer.height !== canvas.height) {
      // A new size clears the canvas, and what it held with it.
      layer.width = canvas.width;
      layer.height = canvas.height;
      page.layerPicture = null;
    }
    page.screenContext = screen;
    if (page.layerPicture === picture) return 2;
    page.layerPicture = picture;
    const ctx = page.layerContext;
    ctx.clearRect(0, 0, layer.width, layer.height);
    ctx.save();
    ctx.fillStyle = '#fff';
    ctx.fillRect(page.screenArea.x, page.screenArea.y, page.screenArea.w, page.screenArea.h);
    ctx.beginPath();
    ctx.rect(page.screenArea.x, page.screenArea.y, page.screenArea.w, page.screenArea.h);
    ctx.clip();
    page.context = ctx;
    return 1;
  },
  st_layer_end__deps: ['$sidethinkPage'],
  st_layer_end: function (alpha) {
    const page = sidethinkPage;
    if (page.context !== page.screenContext) {
      page.context.restore();
      page.context = page.screenContext;
    }
    const ctx = page.context;
    ctx.save();
    ctx.globalAlpha = alpha;
    ctx.drawImage(page.layer, 0, 0);
    ctx.restore();
  },

  st_shape__deps: ['$sidethinkPage'],
  st_shape: function (shape, x, y, w, h, radius, r, g, b, a, points, count) {
    const page = sidethinkPage, ctx = page.context;
    ctx.save();
    page.clipToFill(ctx, x, y, w, h, points, count);
    ctx.fillStyle = page.colour(r, g, b, a);
    if (shape === 2) {
      ctx.beginPath();
      ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
      ctx.fill();
    } else if (shape === 1 || shape === 3) {
      page.roundedPath(ctx, x, y, w, h, radius);
      ctx.fill();
    } else {
      ctx.fillRect(x, y, w, h);
    }
    ctx.restore();
  },

  st_emoji__deps: ['$sidethinkPage', '$sidethinkEmoji'],
  st_emoji: function (text, length, x, y, w, h, alpha, points, count) {
    const page = sidethinkPage, ctx = page.context;
    const written = UTF8ToString(text, length);
    // A drawing fills a square of the smaller side, raised a fiftieth of it: where
    // the font's glyph stands, so nothing moves when the drawing takes its place.
    const side = Math.min(w, h);
    const picture = sidethinkEmoji.picture(written, side);
    sidethinkEmoji.noteShown(written, picture !== null);
    ctx.save();
    page.clipToFill(ctx, x, y, w, h, points, count);
    ctx.globalAlpha = alpha;
    if (picture) {
      ctx.drawImage(picture, x + (w - side) / 2, y + (h - side) / 2 - side * 0.02, side, side);
      ctx.restore();
      return;
    }
    // Asked for in colour: some emoji would otherwise come out as black text glyphs.
    const emoji = written.includes('\uFE0F') ? written : written + '\uFE0F';
    // Sized to the smaller side, then shrunk if the browser draws it wider.
    let size = side * 0.85;
    ctx.font = size + 'px sans-serif';
    const width = ctx.measureText(emoji).width;
    if (width > w) { size *= w / width; ctx.font = size + 'px sans-serif'; }
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillStyle = '#000';
    ctx.fillText(emoji, x + w / 2, y + h / 2 + size * 0.05);
    ctx.restore();
  },

  st_label__deps: ['$sidethinkPage'],
  st_label: function (text, length, x, y, w, h, pixelSize, bold, alignment, wrap, r, g, b, a) {
    const page = sidethinkPage, ctx = page.context;
    ctx.save();
    ctx.font = (bold ? 'bold ' : '') + pixelSize + 'px sans-serif';
    ctx.fillStyle = page.colour(r, g, b, a);
    ctx.textBaseline = 'middle';
    ctx.textAlign = alignment === 0 ? 'left' : alignment === 2 ? 'right' : 'center';
    const lines = page.lines(ctx, UTF8ToString(text, length), wrap ? Math.max(1, w) : 0);
    const lineHeight = pixelSize * 1.2;
    const anchor = alignment === 0 ? x : alignment === 2 ? x + w : x + w / 2;
    let lineY = y + h / 2 - (lines.length - 1) * lineHeight / 2;
    for (const line of lines) {
      ctx.fillText(line, anchor, lineY);
      lineY += lineHeight;
    }
    ctx.restore();
  },

  st_flat_shape__deps: ['$sidethinkPage'],
  st_flat_shape: function (shape, cx, cy, w, h, thickness, angle, r, g, b, a) {
    const page = sidethinkPage, ctx = page.context;
    ctx.save();
    const colour = page.colour(r, g, b, a);
    const radius = Math.min(w, h) / 2;
    if (shape === 1) {
      ctx.strokeStyle = colour;
      ctx.lineWidth = Math.min(thickness, radius);
      ctx.beginPath();
      ctx.arc(cx, cy, Math.max(0, radius - ctx.lineWidth / 2), 0, 2 * Math.PI);
      ctx.stroke();
    } else {
      ctx.fillStyle = colour;
      ctx.translate(cx, cy);
      ctx.rotate(angle);
      if (shape === 0) {
        ctx.beginPath();
        ctx.arc(0, 0, radius, 0, 2 * Math.PI);
        ctx.fill();
      } else {
        page.roundedPath(ctx, -w / 2, -h / 2, w, h, radius);
        ctx.fill();
      }
    }
    ctx.restore();
  },

  st_storage_usable: function () {
    try { return window.localStorage ? 1 : 0; } catch (e) { return 0; }
  },
  st_storage_read: function (key) {
    let text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { text = null; }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  st_storage_write: function (key, text, length) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  st_open_link: function (url, length) {
    const address = UTF8ToString(url, length);
    if (!address.startsWith('https://')) return 0;
    // Asked without "noopener", which would hide whether a blocker stopped it; the
    // new tab is cut loose from the game's page at once instead.
    const opened = window.open(address, '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
  },
  st_notice__deps: ['$sidethinkPage'],
  st_notice: function (text, length) {
    sidethinkPage.notice(UTF8ToString(text, length), 6000);
  },
  st_share_text__deps: ['$sidethinkPage'],
  st_share_text: function (text, length) {
    const message = UTF8ToString(text, length);
    if (navigator.share) {
      navigator.share({ text: message }).catch(function () {});
      return;
    }
    const copied = navigator.clipboard ? navigator.clipboard.writeText(message) : Promise.reject(new Error('no clipboard'));
    copied.then(function () { sidethinkPage.notice('Copied to the clipboard'); },
      function () { sidethinkPage.notice('Could not copy: ' + message); });
  },

  // The page makes the audio context on the first tap (hosts/web/page.js).
  st_music_start: function (samples, frames, rate) {
    const sound = Module['sidethinkSound'];
    if (!sound) return;
    const buffer = sound.audio.createBuffer(2, frames, rate);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    const base = samples >> 1;
    for (let i = 0; i < frames; ++i) {
      left[i] = HEAP16[base + 2 * i] / 32768;
      right[i] = HEAP16[base + 2 * i + 1] / 32768;
    }
    const source = sound.audio.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(sound.gain);
    source.start();
  },
  st_music_volume: function (volume) {
    const sound = Module['sidethinkSound'];
    if (sound) sound.gain.gain.value = volume;
  },
  st_sound_effect_keep: function (effect, samples, count, rate) {
    const sound = Module['sidethinkSound'];
    if (!sound) return;
    const buffer = sound.audio.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    if (!sound['effects']) sound['effects'] = [];
    sound['effects'][effect] = buffer;
  },
  // Each on a source of its own straight to the speakers, beside the music's gain,
  // since its volume already has the music's in it.
  st_sound_effect_play: function (effect, volume) {
    const sound = Module['sidethinkSound'];
    const buffer = sound && sound['effects'] && sound['effects'][effect];
    if (!buffer) return;
    const source = sound.audio.createBufferSource();
    source.buffer = buffer;
    const gain = sound.audio.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(sound.audio.destination);
    source.start();
  },
});
