#pragma once

#include <cstdint>

// What the page (hosts/web/page_library.js) offers the game, called straight from
// C++. Positions are in the canvas's own pixels, top-left origin, y down; texts are
// UTF-8 with their length in bytes; colours 0..1.
extern "C" {
// A frame's drawing starts: bars in the bar colour, the screen in white, and
// everything after clipped to the screen.
void st_begin_frame(float screenX, float screenY, float screenWidth, float screenHeight);
void st_end_frame();
// True once since what the page draws of its own accord has changed: an emoji's
// drawing came or failed, or waits its turn to be rasterised, or a canvas lost
// its pixels. The next frame is drawn then whatever its commands.
int st_page_changed();
// A layer: an offscreen canvas the size of the screen canvas holding the picture
// numbered `picture`, the screen's white with the drawing on it. Returns 1 when the
// drawing calls that follow go into the layer (its picture is new, or the canvas
// changed size), 2 when the layer already holds that picture, and 0 when the page
// cannot make one. After 1 or 2, st_layer_end lays it over the frame at `alpha`
// and the calls go to the screen again.
int st_layer_begin(int picture);
void st_layer_end(float alpha);
// A shape (0 plain rectangle, 1 rounded, 2 circle, 3 line) over the area; a partial
// fill is shown through `count` points of triangles in the area's own unit square,
// (0,0) bottom-left, as x, y pairs.
void st_shape(int shape, float x, float y, float width, float height, float radius,
    float r, float g, float b, float a, const float* fillPoints, int count);
// An emoji fitted in the area: from its drawing once the page has it, else in the
// browser's own emoji (hosts/web/page_emoji.js).
void st_emoji(const char* text, int length, float x, float y, float width, float height, float alpha,
    const float* fillPoints, int count);
// A label set in the browser's sans-serif at `pixelSize`, centred vertically in the
// area; wrapped within its width unless `wrap` is 0. Alignment: 0 left, 1 centre, 2 right.
void st_label(const char* text, int length, float x, float y, float width, float height, float pixelSize,
    int bold, int alignment, int wrap, float r, float g, float b, float a);
// A shape of the passing feedback about its centre: 0 a disc and 1 a ring (its
// `thickness` inside the edge) of the smaller side, 2 a bar of width by height with
// round ends, turned by `angle` radians (clockwise on the canvas).
void st_flat_shape(int shape, float centreX, float centreY, float width, float height, float thickness, float angle,
    float r, float g, float b, float a);

// The accessible layer over the canvas (hosts/web/page_access.js), what a screen
// reader, a keyboard or a switch plays with. The layer is the 1080x1920 logical
// screen laid over the canvas where the screen is drawn: this is where, in canvas
// pixels, as st_begin_frame has it.
void st_access_screen(float x, float y, float width, float height);
// What the screen offers, as JSON (hosts/web/web_access.cpp says its fields): the
// layer's elements are kept, made or removed to match it, in its order.
void st_access_list(const char* json, int length);
// Where the question, the hint, the points and then each item of the last list lie
// on the logical screen, in whole pixels: x, y from the top, width, height, four
// numbers each.
void st_access_places(const std::int32_t* places, int count);
// A line for the layer's polite live region: what just changed.
void st_access_say(const char* text, int length);

// The browser's storage. False when the page may not use it at all (the player or
// the browser switched site data off for it): nothing is read or kept then.
int st_storage_usable();
// The text kept under `key`, as a string the caller frees, or null when there is none.
char* st_storage_read(const char* key);
// False when the browser refused to keep it (storage full, or switched off).
int st_storage_write(const char* key, const char* text, int length);

// Opens an https:// page in a new tab; false when the browser blocked it.
int st_open_link(const char* url, int length);
// The share sheet where the browser has one, else the clipboard with a notice.
void st_share_text(const char* text, int length);
// A line shown over the game for a few seconds, in the page's own notice.
void st_notice(const char* text, int length);

// The music loop, interleaved stereo 16-bit, looped through Web Audio from now on.
void st_music_start(const std::int16_t* samples, int frames, int sampleRate);
void st_music_volume(float volume);
// A sound effect, mono samples from -1 to 1, kept by the page under its number.
void st_sound_effect_keep(int effect, const float* samples, int count, int sampleRate);
// Plays a kept sound effect once, over the music, at that volume (0 to 1).
void st_sound_effect_play(int effect, float volume);
}
