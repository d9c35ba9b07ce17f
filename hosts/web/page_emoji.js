// Crisp emoji for the page: an emoji with a drawing of its own (site/emoji/, one SVG
// each, listed in drawings.txt as "<key> <emoji>" lines) is drawn from it, at the
// size it is shown, rather than from the phone's emoji font, whose pictures are
// bitmaps of one size and soft when large. Nothing here holds up a frame: the index
// is asked for once the first frame is drawn, a drawing when its emoji is first
// shown, and until it has come (or for good, when it is missing or cannot be
// drawn) the font's glyph stands in. The drawings are our build's own files, loaded
// from the page's own site as images, which run no script.
mergeInto(LibraryManager.library, {
  $sidethinkEmoji: {
    // How long a size not shown is kept, in frames; sizes go in steps of a
    // sixteenth of their power of two, so an emoji that grows or shrinks is
    // rasterised again only now and then; none wider than the widest.
    keptFrames: 120,
    widest: 2048,
    // Rasterising waits for the next frame once a frame has spent this long on
    // it (one is always done), so a screen full of new emoji fills in over a few frames.
    frameBudgetMs: 4,

    // What the page has found and made, set up when the page starts (init): the
    // library's objects are written out as plain text, so no Map survives in one.
    // Set when an emoji would now be drawn otherwise than the last frame drew it
    // (its drawing came, or failed, or waits its turn to be rasterised): the next
    // frame is drawn whatever its commands (st_page_changed).
    changed: false,
    indexState: 'unasked', // then 'asking', 'ready' or 'failed'
    keys: null,            // Map: emoji as the content writes it -> its drawing's key
    drawings: null,        // Map: key -> { image, state: 'loading' | 'loaded' | 'failed', sizes: Map(side -> { canvas, lastShown }) }
    files: null,           // every file asked for, for the page's tests
    frame: 0,
    spentMs: 0,
    rasterised: 0,
    shown: null,           // { crisp, font }: Sets of the emoji this frame drew each way
    lastShown: null,       // the same of the last frame drawn, as sorted arrays

    init: function () {
      const art = sidethinkEmoji;
      art.keys = new Map();
      art.drawings = new Map();
      art.files = [];
      art.shown = { crisp: new Set(), font: new Set() };
      art.lastShown = { crisp: [], font: [] };
    },

    askForIndex: function () {
      const art = sidethinkEmoji;
      art.indexState = 'asking';
      const file = 'emoji/drawings.txt';
      art.files.push(file);
      fetch(file).then(function (response) {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return response.text();
      }).then(function (text) {
        for (const line of text.split('\n')) {
          const space = line.indexOf(' ');
          const key = line.slice(0, space);
          // Keys are code points in hex: the drawing stays a file of this site's folder.
          if (space > 0 && /^[0-9a-f]+(-[0-9a-f]+)*$/.test(key)) art.keys.set(line.slice(space + 1), key);
        }
        art.indexState = 'ready';
        art.changed = true;
      }).catch(function (error) {
        art.indexState = 'failed';
        console.log('sidethink: emoji are drawn from the font (' + error + ')');
      });
    },

    drawingOf: function (emoji) {
      const art = sidethinkEmoji;
      const key = art.keys.get(emoji);
      if (key === undefined) return null;
      let drawing = art.drawings.get(key);
      if (!drawing) {
        const file = 'emoji/' + key + '.svg';
        drawing = { image: new Image(), state: 'loading', sizes: new Map() };
        drawing.image.onload = function () { drawing.state = 'loaded'; art.changed = true; };
        drawing.image.onerror = function () { drawing.state = 'failed'; };
        drawing.image.src = file;
        art.files.push(file);
        art.drawings.set(key, drawing);
      }
      return drawing;
    },

    sideFor: function (side) {
      const step = Math.max(1, Math.pow(2, Math.floor(Math.log2(Math.max(1, side)))) / 16);
      return Math.min(sidethinkEmoji.widest, Math.ceil(side / step) * step);
    },

    // The drawing of `emoji` rasterised about `side` pixels square, or null when
    // the font is to draw it this frame.
    picture: function (emoji, side) {
      const art = sidethinkEmoji;
      const drawing = art.indexState === 'ready' ? art.drawingOf(emoji) : null;
      if (!drawing || drawing.state !== 'loaded') return null;
      const wanted = art.sideFor(side);
      let kept = drawing.sizes.get(wanted);
      if (!kept) {
        if (art.rasterised > 0 && art.spentMs >= art.frameBudgetMs) {
          art.changed = true;
          return null;
        }
        const started = performance.now();
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = wanted;
        try {
          canvas.getContext('2d').drawImage(drawing.image, 0, 0, wanted, wanted);
        } catch (error) {
          // A browser that cannot draw this picture into a canvas: the font draws it.
          drawing.state = 'failed';
          console.log('sidethink: the drawing of ' + emoji + ' cannot be drawn (' + error + ')');
          return null;
        }
        art.spentMs += performance.now() - started;
        ++art.rasterised;
        kept = { canvas: canvas, lastShown: art.frame };
        drawing.sizes.set(wanted, kept);
      }
      kept.lastShown = art.frame;
      return kept.canvas;
    },

    noteShown: function (emoji, crisp) {
      sidethinkEmoji.shown[crisp ? 'crisp' : 'font'].add(emoji);
    },

    // Once a frame, after its drawing: the index is asked for after the first
    // frame, and sizes not shown lately go.
    endFrame: function () {
      const art = sidethinkEmoji;
      if (art.indexState === 'unasked') art.askForIndex();
      // (No destructuring in loops here: emscripten's minifier mangles it.)
      art.drawings.forEach(function (drawing) {
        drawing.sizes.forEach(function (kept, side) {
          if (art.frame - kept.lastShown > art.keptFrames) drawing.sizes.delete(side);
        });
      });
      art.lastShown = { crisp: Array.from(art.shown.crisp).sort(), font: Array.from(art.shown.font).sort() };
      art.shown = { crisp: new Set(), font: new Set() };
      ++art.frame;
      art.spentMs = 0;
      art.rasterised = 0;
    },

    // For the page's tests: which emoji the last frame drew from drawings and which
    // from the font, of those the ones whose drawing is still to come, whose
    // drawings failed, and every file asked for.
    report: function () {
      const art = sidethinkEmoji;
      const failed = [];
      art.keys.forEach(function (key, emoji) {
        const drawing = art.drawings.get(key);
        if (drawing && drawing.state === 'failed') failed.push(emoji);
      });
      const waiting = art.lastShown.font.filter(function (emoji) { return art.keys.has(emoji) && !failed.includes(emoji); });
      return { index: art.indexState, drawings: art.keys.size, crisp: art.lastShown.crisp, font: art.lastShown.font,
        waiting: waiting, failed: failed.sort(), files: art.files.slice() };
    },
  },
  $sidethinkEmoji__postset: "sidethinkEmoji.init(); Module['sidethinkEmoji'] = sidethinkEmoji;",
});
