// The floor for the browser's first visit: the least a WebAssembly page does that
// shows a first frame, built with the same emcc and flags as the game. It sizes a
// full-screen canvas to the screen's pixels, as the game's page does, fills it and a
// rectangle once in the next animation frame, and says when that frame was drawn
// (window.floorFirstFrameAt), as the game's page says of its own.
#include <emscripten/emscripten.h>

EM_JS(void, floor_draw_first_frame, (), {
    requestAnimationFrame(function() {
        const canvas = document.getElementById('screen');
        const ratio = window.devicePixelRatio || 1;
        canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
        canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
        const ctx = canvas.getContext('2d', { alpha: false });
        ctx.fillStyle = 'rgb(12,12,16)';
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        ctx.fillStyle = '#fff';
        ctx.fillRect(canvas.width / 4, canvas.height / 4, canvas.width / 2, canvas.height / 2);
        window.floorFirstFrameAt = performance.now();
    });
});

int main()
{
    floor_draw_first_frame();
    return 0;
}
