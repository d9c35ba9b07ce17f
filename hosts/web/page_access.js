// The page's side of the accessible layer (hosts/web/web_access.cpp feeds it): the
// screen in words beside the canvas, for a screen reader, a keyboard or a switch.
// The layer (#access in index.html) is the 1080x1920 logical screen laid over the
// canvas, every item at the place of what it stands for, and see-through: a finger
// passes through it to the canvas as before, while a focused button shows its ring
// round the picture it presses. Its elements are made once and kept by the ids of
// their objects, so a list that comes again changes only what differs, and a
// focused button keeps the focus.
mergeInto(LibraryManager.library, {
  $sidethinkAccess: {
    // The list last given, and the layer's element for each of its items by id
    // (a Map made at the start: the library's objects are written out as plain text).
    list: null,
    shown: null,
    // What st_access_places places, in its order: the question, the hint, the
    // points, then the list's items (null for one not shown).
    placed: [],
    // The element ids of the last few buttons that went from under the focus while
    // the screen stayed, latest last, and the button the focus was handed to then
    // (see keepFocus).
    returnTo: [],
    handedTo: null,

    set: function (element, text) { if (element.textContent !== text) element.textContent = text; },
    // One of the layer's own elements, left out of the tree while it has no text.
    show: function (id, text) {
      const element = document.getElementById(id);
      if (text) sidethinkAccess.set(element, text);
      if (element.hidden !== !text) element.hidden = !text;
      return element;
    },
    byId: function (id) { return id ? document.getElementById('access-' + id) : null; },

    // What pressing an item's button does, and what it says: a picture that can be
    // carried is picked up; while one is carried, the pictures and places it may go
    // are where it is put, and the picture itself is put back. The screen's buttons
    // and keys are not offered then: a press there would only end the carrying.
    buttonOf: function (item, carried) {
      const role = item[1], label = item[2];
      if (!carried) return role === 'draggable' ? ['pick', 'Pick up the ' + label] : ['tap', label];
      if (item[0] === carried) return ['back', 'Put the ' + label + ' back'];
      if (role === 'button' || role === 'key') return null;
      return ['drop', 'Put it on the ' + label];
    },
    element: function (item, button) {
      const tag = button ? 'BUTTON' : 'P';
      let element = sidethinkAccess.shown.get(item[0]);
      if (!element || element.tagName !== tag) {
        element = document.createElement(tag);
        element.id = 'access-' + item[0];
        if (button) element.type = 'button';
      }
      if (!button) {
        sidethinkAccess.set(element, item[2]);
        return element;
      }
      if (element.dataset.act !== button[0]) element.dataset.act = button[0];
      sidethinkAccess.set(element, button[1]);
      if (item[3]) element.removeAttribute('aria-disabled');
      else element.setAttribute('aria-disabled', 'true');
      return element;
    },

    // A press on a button of the layer, through the game's own way for it
    // (hosts/web/web_access.cpp), which a finger's press would take as well.
    press: function (event) {
      const button = event.target.closest('button');
      if (!button || button.getAttribute('aria-disabled')) return;
      if (button.id === 'access-shake') return Module['_web_access_shake']();
      const act = button.dataset.act;
      // Once it is put down, the focus goes back to the picture (see keepFocus).
      if (act === 'drop') sidethinkAccess.handedTo = button;
      if (act === 'back') return Module['_web_access_put_back']();
      const id = button.id.slice('access-'.length).split('.').map(Number);
      Module[{ tap: '_web_access_activate', pick: '_web_access_pick_up', drop: '_web_access_drop_on' }[act]](id[0], id[1]);
    },

    // The focus stays with the player as the list changes. A button moved within
    // the list loses it on the way: it is given back. A picture just picked up
    // hands it to the first place it may go, and has it back once it is put down.
    // When the focused button goes while the screen stays, the focus is handed on,
    // to the button now where it was, and the button is remembered: when it comes
    // again while the focus is still where it was handed, or nowhere (a box that
    // opened over it closes, maybe a frame after its own button went), the focus
    // comes back to it. A few are remembered, as one may never come again (a
    // picture left lying over it).
    keepFocus: function (focused, focusedAt, newScene, before, list) {
      const access = sidethinkAccess, box = document.getElementById('access-items');
      const give = function (element) { if (element) element.focus({ preventScroll: true }); };
      if (newScene) {
        access.returnTo = [];
        access.handedTo = null;
        return;
      }
      const gone = focused && !focused.isConnected;
      const unfocused = gone || focused === document.body;
      const buttons = Array.prototype.filter.call(box.children, function (element) { return element.tagName === 'BUTTON'; });
      const carried = access.byId(list.carried), wasCarried = before && access.byId(before.carried);
      if (carried && !wasCarried && (unfocused || focused === carried)) {
        access.handedTo = buttons.find(function (element) { return element !== carried; }) || null;
        return give(access.handedTo);
      }
      if (wasCarried && !carried && wasCarried.isConnected && (unfocused || focused === access.handedTo || focused === wasCarried)) {
        access.handedTo = null;
        return give(wasCarried);
      }
      const back = access.returnTo.map(function (id) { return document.getElementById(id); }).filter(Boolean).pop();
      if (back) {
        access.returnTo = [];
        if (unfocused || focused === access.handedTo) return give(back);
      }
      if (!gone) {
        if (focused !== document.activeElement) give(focused);
        return;
      }
      if (focusedAt < 0) return;
      access.returnTo = access.returnTo.concat(focused.id).slice(-4);
      access.handedTo = buttons.find(function (element) { return Array.prototype.indexOf.call(box.children, element) >= focusedAt; })
        || buttons[buttons.length - 1] || null;
      give(access.handedTo);
    },

    update: function (list) {
      const access = sidethinkAccess, before = access.list;
      const newScene = !before || before.scene !== list.scene;
      const focused = document.activeElement;
      access.show('access-scene', list.scene);
      access.show('access-shake', list.shake && 'Shake');
      // The balance in words, unless a control says it already (the points card).
      const points = list.points && list.points + ' points';
      const pointsSaid = list.items.some(function (item) { return item[1] !== 'text' && item[2] === points; });
      access.placed = [access.show('access-question', list.question), access.show('access-hint', list.hint),
        access.show('access-points', pointsSaid ? '' : points)];
      // What a new screen is about is said afresh; the last screen's lines go.
      if (newScene) document.getElementById('access-said').replaceChildren();

      const box = document.getElementById('access-items');
      const focusedAt = Array.prototype.indexOf.call(box.children, focused);
      const shown = new Map();
      let at = 0;
      for (const item of list.items) {
        const button = item[1] === 'text' ? null : access.buttonOf(item, list.carried);
        if (item[1] !== 'text' && !button) {
          access.placed.push(null);
          continue;
        }
        const element = access.element(item, button);
        shown.set(item[0], element);
        access.placed.push(element);
        if (box.children[at] !== element) box.insertBefore(element, box.children[at] || null);
        ++at;
      }
      access.shown.forEach(function (element, id) { if (shown.get(id) !== element) element.remove(); });
      access.shown = shown;
      access.list = list;
      access.keepFocus(focused, focusedAt, newScene, before, list);
    },
  },

  $sidethinkAccess__postset: "sidethinkAccess.shown = new Map(); document.getElementById('access').addEventListener('click', sidethinkAccess.press);",

  st_access_screen: function (x, y, w, h) {
    const canvas = document.getElementById('screen');
    const toPage = canvas.clientWidth / canvas.width;
    document.getElementById('access').style.transform =
      'translate(' + x * toPage + 'px,' + y * toPage + 'px) scale(' + w * toPage / 1080 + ',' + h * toPage / 1920 + ')';
  },
  st_access_list__deps: ['$sidethinkAccess'],
  st_access_list: function (text, length) {
    sidethinkAccess.update(JSON.parse(UTF8ToString(text, length)));
  },
  st_access_places__deps: ['$sidethinkAccess'],
  st_access_places: function (places, count) {
    const placed = sidethinkAccess.placed;
    for (let i = 0; i < placed.length && 4 * i + 3 < count; ++i) {
      const element = placed[i];
      if (!element) continue;
      const at = (places >> 2) + 4 * i;
      const place = 'left:' + HEAP32[at] + 'px;top:' + HEAP32[at + 1] + 'px;width:' + HEAP32[at + 2] + 'px;height:' + HEAP32[at + 3] + 'px';
      // Kept on the element, so that one that stays where it was is not touched.
      if (element.sidethinkPlace === place) continue;
      element.sidethinkPlace = place;
      element.style.cssText = place;
    }
  },
  // Each line is a paragraph of its own, so that the same line twice is said twice;
  // the last few of the screen stay, for a player who missed one.
  st_access_say: function (text, length) {
    const said = document.getElementById('access-said');
    const line = document.createElement('p');
    line.textContent = UTF8ToString(text, length);
    said.appendChild(line);
    if (said.children.length > 6) said.firstChild.remove();
  },
});
