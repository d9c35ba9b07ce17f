// The least a windowed SDL program does before its first picture: start the video
// system, open a window with a renderer, clear it, fill one rectangle and present
// once. The rectangle is what any real first frame has: under GL it costs the
// renderer its first shader, where a clear alone would cost none. The game's cold
// start is measured against this. With --texture it also draws one small
// picture, which costs the renderer its first texture and, on a GPU-less machine,
// the compiling of its texture shaders: work any real first frame has.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    bool texture = false;
    // With --frames N it goes on drawing and presenting N frames in all, for the
    // cost of a frame that draws next to nothing.
    long frames = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--texture") == 0)
            texture = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_minimal: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("sdl_minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "sdl_minimal: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // One frame's drawing: the backdrop, and a rectangle over it.
    auto drawFrame = [renderer] {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 40, 90, 200, 255);
        const SDL_Rect panel { 60, 300, 420, 360 };
        SDL_RenderFillRect(renderer, &panel);
    };
    drawFrame();
    if (texture) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* drawn = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
        if (drawn) {
            SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
            const SDL_Rect area { 10, 10, 100, 100 };
            SDL_RenderCopy(renderer, drawn, nullptr, &area);
            SDL_DestroyTexture(drawn);
        }
        SDL_FreeSurface(picture);
    }
    SDL_RenderPresent(renderer);
    // The benchmarks time the start to this line, as they do the game's first frame.
    std::fputs("the first frame is up\n", stderr);
    for (long frame = 1; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        drawFrame();
        SDL_RenderPresent(renderer);
        // The game's pace without vsync.
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
