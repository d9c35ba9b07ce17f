#pragma once

#include "hosts/desktop/emoji/emoji_textures.h"
#include "hosts/desktop/draw/kept_frame.h"
#include "hosts/desktop/draw/layer_texture.h"
#include "platform/ui/letterbox.h"
#include "hosts/desktop/system/sdl_handles.h"
#include "hosts/desktop/draw/shape_textures.h"
#include "hosts/desktop/draw/text_textures.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/frame_damage.h"

#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sidethink {
class Log;
}

namespace sidethink::desktop {

class FontLibrary;

// How colour with no picture (backdrops, panels, bars, feedback shapes) is drawn.
// A GL renderer compiles a program for each kind of draw the first time it is
// used, and on a machine without a GPU that compiling is most of the first
// present; a white texel tinted to the colour goes through the same program as
// every picture. The software renderer fills a rectangle far faster than it
// copies a stretched texture, and fastest unblended where the colour is opaque.
enum class PlainColour { Fill, WhiteTexel, ForRenderer };

// Draws a frame's commands (the scene's UI and the passing feedback over it, as the
// engine's frame output lists them) in output pixels, in their order and alphas.
class SceneDrawer {
public:
    // Frames, drawn straight on the window or left as they were, before the kept
    // frame is warmed: the start's own work (the sound, the check of the rest of
    // the content, on the same cores) comes first.
    static constexpr int kStraightFrames = 30;
    static constexpr double kWarmingBudgetSeconds = 0.004;

    // The corner radius of "shape:rounded", in the object's own units.
    static constexpr float kCornerRadius = kRoundedCornerRadius;
    static constexpr SDL_Color kBarColour { 12, 12, 16, 255 };
    static constexpr SDL_Color kScreenColour { 255, 255, 255, 255 };

    // ForRenderer: plain fills in the software renderer, the white texel in any other.
    SceneDrawer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log, PlainColour plain = PlainColour::ForRenderer);

    // The bars around the logical screen and the screen's own background. When
    // one of the commands about to be drawn is an opaque picture over the whole
    // screen, as every scene's backdrop is, the background is its colour: on whole
    // pixels the target is cleared to it, and draw leaves out that picture and all
    // it hides; else the background is left to the picture when it comes first.
    // A full-screen fill is the costliest draw there is for a software renderer
    // or a GL one without a GPU.
    void clear(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands = {});
    // Draws the commands. The emoji it renders on a thread of their own are all
    // taken in before it returns, as they are by makePictures: between the two the
    // emoji face is the calling thread's, for the sprite check to use.
    void draw(std::span<const DrawCommand> commands, const Letterbox& box);
    // A frame for the window, which shows what clear and draw would show on all of
    // `output`: drawn into the kept last frame, where only the areas whose pieces
    // changed since are drawn again (each clipped to its area, over the
    // background), and where the host's overlays drawn next go too, until
    // showKept lays it on the window. The first frames go straight on the window,
    // and from the `kStraightFrames`-th on, drawn or idle (warmKept), each warms
    // the kept frame a little first, until frames can be kept with no frame
    // waiting for what that costs. Drawn whole when the frame is new
    // (the first, a new size, a new letterbox, lost textures, better emoji) or off
    // whole pixels, and on the window as ever where the renderer cannot keep one
    // or is the software one: its stretched copies, clipped to an area, sample
    // other source pixels than unclipped, so a picture would change.
    void drawKept(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands);
    // For a frame the window leaves as it was: the game is idle, and the kept frame
    // is warmed a little (drawKept draws the first frames straight on the window
    // until it is), or, warmed, made to hold the frame the window shows.
    void warmKept(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands);
    // Whether the next drawKept draws into the kept frame rather than straight.
    bool keepsFrames() const { return m_keepsFrames && m_kept.warmed(); }
    // The kept frame, overlays and all, on the window. The overlays' areas are
    // drawn again under the next frame's.
    void showKept();
    // Makes every picture the commands show at the letterbox's scale without drawing
    // anything, asking for their crisp emoji too; for a picture saved once, which
    // then waits for them (finishCrispEmoji) and is drawn a single time.
    void makePictures(std::span<const DrawCommand> commands, const Letterbox& box);
    // Drops cached pictures that were not drawn lately; call once a frame.
    void endFrame();
    // Emoji are drawn crisp from the drawings in `art` from now on (EmojiTextures).
    void drawCrispEmoji(EmojiArt art, std::filesystem::path cacheFolder = EmojiCache::defaultFolder())
    {
        m_emoji.drawCrispFrom(std::move(art), m_log, std::move(cacheFolder));
    }
    // Waits for the crisp emoji the last draw asked for; whether any came, and so
    // whether drawing again would show them.
    bool finishCrispEmoji() { return keptPictureOutdated(m_emoji.finishCrisp(m_log)); }
    // Takes in the crisp emoji drawn since the last call; whether any came.
    bool takeCrispEmoji() { return keptPictureOutdated(m_emoji.takeCrisp(m_log)); }
    // The renderer lost what its target textures held (SDL_RENDER_TARGETS_RESET), or
    // every texture with its device (SDL_RENDER_DEVICE_RESET).
    void targetsReset()
    {
        m_layer.forgetPicture();
        m_kept.forget();
    }
    void deviceReset();

    // Host overlays (frame rate, notices), placed in output pixels.
    void fillShape(SpriteKind shape, SDL_FRect area, SDL_Color colour, float radius);
    TextPicture label(std::string_view text, const TextStyle& style) { return m_texts.get(text, style); }
    void drawPicture(const TextPicture& picture, float x, float y, float alpha);

    SDL_Renderer* renderer() const { return m_renderer; }
    const TextTextures& texts() const { return m_texts; }
    const ShapeTextures& shapes() const { return m_shapes; }
    const EmojiTextures& emoji() const { return m_emoji; }

private:
    static SDL_FRect screenArea(const Letterbox& box);
    // Whether the command's picture hides the whole screen.
    bool coversScreen(const DrawCommand& command) const;
    // The last such command outside any layer; the commands' count when none is.
    std::size_t lastCoveringCommand(std::span<const DrawCommand> commands) const;
    static bool onWholePixels(SDL_FRect area);
    // Whether `output` is the whole of what the renderer draws on, which a clear fills.
    bool fillsTarget(SDL_Rect output) const;
    // The screen's background for a frame whose last covering command is `covering`.
    static SDL_Color background(std::span<const DrawCommand> commands, std::size_t covering);
    // The commands a clear to the background leaves to draw, drawn clipped to `clip`.
    void drawShown(std::span<const DrawCommand> commands, const SDL_Rect& clip);
    // What the commands left after a clear draw where, for the frame's damage.
    void collectPieces(std::span<const DrawCommand> shown, SDL_Color background, const SDL_Rect& screen);
    // The area drawn again over the background, with every shown command that
    // touches it (pieces as collectPieces left them), clipped to it.
    void redrawArea(const PixelRect& area, std::span<const DrawCommand> shown, SDL_Color background, const SDL_Rect& screen);
    // The whole output pixels a command can touch; empty when it draws nothing.
    PixelRect footprint(const DrawCommand& command);
    void drawCommand(const DrawCommand& command);
    // A fading screen as one picture: drawn offscreen once, then laid over the
    // frame at the layer's alpha; command by command where no layer can be made.
    // `clip` is what the frame is clipped to, the screen or an area drawn again.
    void drawLayer(const DrawCommand& begin, std::span<const DrawCommand> inside, const SDL_Rect& screen, const SDL_Rect& clip);
    // Crisp emoji that came change the picture a layer keeps and the kept frame.
    bool keptPictureOutdated(bool crispCame)
    {
        if (crispCame) {
            m_layer.forgetPicture();
            m_damage.forget();
        }
        return crispCame;
    }
    // The pictures a frame shows for the first time are made before it draws: its
    // new emoji (crisp from the disk cache, or the font's) on a thread of their own
    // while its labels render here, so a new screen's first frame waits for the
    // longer of the two, not for both. Whether the labels were rendered then.
    bool renderNewPictures(std::span<const DrawCommand> commands);
    // The pictures of the commands' labels, made now rather than as they are drawn.
    void renderLabels(std::span<const DrawCommand> commands);
    // How a label is set at the letterbox's scale; nothing when it does not show.
    std::optional<TextStyle> labelStyle(const DrawCommand& command) const;
    // A picture's rectangle in output pixels; nothing when it does not show.
    std::optional<SDL_FRect> pictureArea(const DrawCommand& command) const;
    // The emoji's picture for `area`, and where in it the picture shows with its
    // proportions kept.
    struct PlacedEmoji {
        SDL_Texture* texture = nullptr;
        SDL_FRect area {};
    };
    PlacedEmoji placeEmoji(const DrawCommand& command, SDL_FRect area);
    // How wide the emoji shows in `area`, its proportions kept.
    float emojiWidth(const DrawCommand& command, SDL_FRect area);
    void drawImage(const DrawCommand& command);
    // A label's picture and where it is drawn; nothing when it does not show.
    struct PlacedLabel {
        TextPicture picture;
        float x = 0;
        float y = 0;
        float alpha = 1;
    };
    std::optional<PlacedLabel> placeLabel(const DrawCommand& command);
    void drawText(const DrawCommand& command);
    void drawFlatShape(const DrawCommand& command);
    void drawFilled(SDL_Texture* texture, SDL_FRect area, SDL_Color colour, const FillSettings& fill);
    // The texture tinted with the colour over the area; without one (a plain sprite,
    // or a picture that could not be made) the rectangle still shows in the colour.
    void drawTinted(SDL_Texture* texture, SDL_FRect area, SDL_Color colour);
    // The triangles in m_vertices, in their vertices' colours, over `texture` or
    // in plain colour when it is null.
    void drawVertices(SDL_Texture* texture);
    void fillRect(SDL_FRect area, SDL_Color colour);
    // The texture plain colour is drawn with: the white texel, or null for plain fills.
    SDL_Texture* plainTexture() const { return m_whiteTexel.get(); }
    void drawRoundedBox(SDL_FRect area, SDL_Color colour, int radius);
    void reportUndrawable(const DrawCommand& command);

    SDL_Renderer* m_renderer;
    Log& m_log;
    TextTextures m_texts;
    EmojiTextures m_emoji;
    ShapeTextures m_shapes;
    LayerTexture m_layer;
    // Warms the kept frame for at most about `kWarmingBudgetSeconds`: draws the
    // commands from the last one warmed on into it, where nothing shows them.
    void warmKeptSlice(const Letterbox& box, SDL_Rect output, std::span<const DrawCommand> commands);

    KeptFrame m_kept;
    bool m_keepsFrames = false;
    // Frames seen before the kept frame was warmed, drawn or idle, and the
    // commands it was warmed with.
    int m_framesBeforeWarm = 0;
    std::size_t m_warmedCommands = 0;
    FrameDamage m_damage;
    std::vector<DrawnPiece> m_pieces;
    Letterbox m_keptBox;
    // Whether the overlays are being drawn over a kept frame, and where they were.
    bool m_overlaying = false;
    std::vector<PixelRect> m_overlays;
    void overlaid(SDL_FRect area);
    TexturePtr m_whiteTexel; // null: plain colour is filled
    Letterbox m_box;
    // The commands the last clear painted, the first `second` of those at `first`.
    std::pair<const DrawCommand*, std::size_t> m_cleared { nullptr, 0 };
    std::vector<Vec2> m_triangles;
    std::vector<SDL_Vertex> m_vertices;
    std::set<std::string, std::less<>> m_reported;
};

}
