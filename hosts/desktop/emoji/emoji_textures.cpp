#include "hosts/desktop/emoji/emoji_textures.h"

#include "platform/log/log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <system_error>
#include <utility>

namespace sidethink::desktop {

EmojiTextures::EmojiTextures(SDL_Renderer* renderer, const FontLibrary& fonts)
    : m_renderer(renderer)
    , m_font(fonts.emoji())
    , m_fontBytes(fonts.bytes())
{
}

EmojiTextures::~EmojiTextures() { finishRenderingAhead(); }

void EmojiTextures::drawCrispFrom(EmojiArt art, Log& log, std::filesystem::path cacheFolder)
{
    finishRenderingAhead();
    m_crispAsked = true;
    if (!art.available()) {
        for (auto& [emoji, entry] : m_pictures)
            entry.shownBeforeCrisp = {};
        log.write("emoji: no emoji drawings in " + art.folder().string() + "; every emoji is drawn from the font");
        return;
    }
    log.write("emoji: drawn crisp from the drawings in " + art.folder().string());
    m_crisp = std::make_unique<CrispEmoji>(std::move(art), std::move(cacheFolder));
    m_crispWorking = true;
    for (auto& [emoji, entry] : m_pictures) {
        for (int width : entry.shownBeforeCrisp)
            crispPicture(emoji, entry, static_cast<float>(width));
        entry.shownBeforeCrisp = {};
    }
}

int EmojiTextures::crispWidth(float drawnWidth)
{
    const int width = std::clamp(static_cast<int>(std::ceil(drawnWidth)), 1, kWidestCrisp);
    const int step = std::max(4, static_cast<int>(std::bit_floor(static_cast<unsigned>(width))) / 16);
    return std::min(kWidestCrisp, (width + step - 1) / step * step);
}

EmojiTextures::Entry& EmojiTextures::entryOf(std::string_view emoji)
{
    finishRenderingAhead();
    auto found = m_pictures.find(emoji);
    if (found == m_pictures.end()) {
        // Its measures only: the picture is rendered when a copy from the font is
        // drawn, and an emoji drawn crisp from the start never needs it.
        Entry entry;
        if (const std::optional<TextSize> size = emojiPictureSize(m_font, emoji)) {
            entry.width = size->width;
            entry.height = size->height;
        }
        found = m_pictures.emplace(std::string(emoji), std::move(entry)).first;
    }
    return found->second;
}

int EmojiTextures::crispHeight(const Entry& entry, int width)
{
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * entry.height / entry.width)));
}

bool EmojiTextures::needsFontPicture(const Entry& entry)
{
    return entry.width > 0 && !entry.fontFailed && !entry.rendered && std::none_of(std::begin(entry.levels), std::end(entry.levels), [](const TexturePtr& level) { return level != nullptr; });
}

TexturePtr EmojiTextures::textureOf(SDL_Surface* picture) const
{
    TexturePtr texture(picture ? SDL_CreateTextureFromSurface(m_renderer, picture) : nullptr);
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

void EmojiTextures::prepare(std::string_view emoji, float drawnWidth)
{
    Entry& entry = entryOf(emoji);
    if (entry.width == 0 || m_aheadNames.contains(emoji))
        return;
    CrispSlot slot = crispSlot(emoji, entry, drawnWidth);
    if (slot.picture && slot.picture->texture)
        return;
    AheadWork work;
    work.emoji = std::string(emoji);
    work.lookFor = std::move(slot.wanted);
    work.font = needsFontPicture(entry);
    if (!work.lookFor && !work.font)
        return;
    m_aheadNames.emplace(emoji);
    m_prepared.push_back(std::move(work));
}

EmojiTextures::Picture EmojiTextures::shape(std::string_view emoji)
{
    const Entry& entry = entryOf(emoji);
    return { nullptr, entry.width, entry.height };
}

EmojiTextures::Picture EmojiTextures::get(std::string_view emoji, float drawnWidth)
{
    Entry& entry = entryOf(emoji);
    if (SDL_Texture* crisp = crispPicture(emoji, entry, drawnWidth))
        return { crisp, entry.width, entry.height };
    if (!m_crispAsked && drawnWidth > 0) {
        const int width = crispWidth(drawnWidth);
        if (std::find(entry.shownBeforeCrisp.begin(), entry.shownBeforeCrisp.end(), width) == entry.shownBeforeCrisp.end())
            entry.shownBeforeCrisp.push_back(width);
    }
    int wanted = 0;
    while (wanted < kHalvings && drawnWidth > 0 && static_cast<float>(entry.width >> (wanted + 1)) >= drawnWidth)
        ++wanted;
    return { level(emoji, entry, wanted), entry.width, entry.height };
}

SDL_Texture* EmojiTextures::level(std::string_view emoji, Entry& entry, int wanted)
{
    if (entry.width == 0 || entry.fontFailed)
        return nullptr;
    if (!entry.levels[wanted]) {
        // The full picture stays for the rest of the frame; the copies are made from it.
        SurfacePtr full = entry.rendered ? std::move(entry.rendered) : renderEmoji(m_font, emoji);
        if (!full) {
            entry.fontFailed = true;
            return nullptr;
        }
        SurfacePtr copy;
        SDL_Surface* drawn = full.get();
        for (int halving = 0; halving < wanted && drawn; ++halving) {
            copy = halved(drawn);
            drawn = copy.get();
        }
        TexturePtr texture = textureOf(drawn);
        entry.rendered = std::move(full);
        if (!texture)
            return wanted > 0 ? level(emoji, entry, 0) : nullptr;
        entry.levels[wanted] = std::move(texture);
    }
    return entry.levels[wanted].get();
}

EmojiTextures::CrispSlot EmojiTextures::crispSlot(std::string_view emoji, Entry& entry, float drawnWidth)
{
    // The font's measures give the place and proportions; an emoji it cannot draw
    // is refused at the start.
    if (!m_crispWorking || entry.noDrawing || entry.width == 0 || !(drawnWidth > 0))
        return {};
    const int width = crispWidth(drawnWidth);
    auto [found, added] = entry.crisp.try_emplace(width);
    found->second.lastShown = m_frame;
    CrispSlot slot { &found->second, std::nullopt };
    if (added)
        slot.wanted = EmojiSize { std::string(emoji), width, crispHeight(entry, width) };
    return slot;
}

SDL_Texture* EmojiTextures::crispPicture(std::string_view emoji, Entry& entry, float drawnWidth)
{
    CrispSlot slot = crispSlot(emoji, entry, drawnWidth);
    if (!slot.picture)
        return nullptr;
    if (slot.wanted) {
        // One kept from an earlier run shows at once; any other is drawn on the crisp thread.
        if (SurfacePtr kept = m_crisp->kept(*slot.wanted))
            slot.picture->texture = textureOf(kept.get());
        if (!slot.picture->texture)
            m_crisp->ask(std::move(*slot.wanted));
    }
    return slot.picture->texture.get();
}

void EmojiTextures::endFrame()
{
    ++m_frame;
    for (auto& [emoji, entry] : m_pictures) {
        entry.rendered.reset();
        std::erase_if(entry.crisp, [&](const auto& kept) {
            return kept.second.texture && kept.second.lastShown + kCrispKeptFrames < m_frame;
        });
    }
}

bool EmojiTextures::finishCrisp(Log& log)
{
    if (!m_crisp)
        return false;
    m_crisp->waitUntilDrawn();
    return takeCrisp(log);
}

bool EmojiTextures::takeCrisp(Log& log)
{
    if (!m_crisp)
        return false;
    for (const std::string& note : m_crisp->takeNotes())
        log.write(note);
    m_crispWorking = m_crisp->working();
    // Read before taking, so a picture drawn in between is taken now or said later.
    const bool allIn = m_crisp->allAskedDrawn();
    bool came = false;
    for (CrispEmoji::Drawn& drawn : m_crisp->takeDrawn()) {
        auto found = m_pictures.find(drawn.size.emoji);
        if (found == m_pictures.end())
            continue;
        Entry& entry = found->second;
        TexturePtr texture = textureOf(drawn.picture.get());
        if (!texture) {
            // The font draws this emoji for good: there is nothing better to wait for.
            entry.noDrawing = true;
            entry.crisp.clear();
            continue;
        }
        auto kept = entry.crisp.find(drawn.size.width);
        if (kept == entry.crisp.end())
            continue;
        kept->second.texture = std::move(texture);
        ++m_crispTaken;
        came = true;
    }
    // For developers, and for the window's tests, which wait on it rather than on
    // the clock: the last of the pictures asked for so far has come in.
    if (came && allIn)
        log.write("emoji: the crisp pictures asked for are in, " + std::to_string(m_crispTaken) + " in all");
    return came;
}

std::size_t EmojiTextures::crispSize() const
{
    std::size_t count = 0;
    for (const auto& [emoji, entry] : m_pictures)
        count += entry.crisp.size();
    return count;
}

bool EmojiTextures::renderAhead()
{
    if (m_prepared.empty())
        return m_aheadRunning;
    // One batch at a time: what an earlier one made is taken in first.
    finishRenderingAhead();
    m_inFlight = std::exchange(m_prepared, {});
    try {
        if (!m_ahead)
            m_ahead = std::make_unique<AheadWorker>(m_fontBytes);
    } catch (const std::system_error&) {
        // No thread to be had: done here, now.
        doAheadWork(m_font, m_crisp.get(), m_inFlight);
        m_aheadNames.clear();
        takeIn(std::exchange(m_inFlight, {}));
        return false;
    }
    m_ahead->thread.post([worker = m_ahead.get(), work = &m_inFlight, crisp = m_crisp.get()] { doAheadWorkOn(*worker, crisp, *work); });
    m_aheadRunning = true;
    return true;
}

void EmojiTextures::doAheadWork(FT_Face font, const CrispEmoji* crisp, std::vector<AheadWork>& work)
{
    for (AheadWork& needed : work) {
        try {
            if (needed.lookFor && crisp)
                needed.crisp = crisp->kept(*needed.lookFor);
            if (needed.font && !needed.crisp) {
                needed.rendered = renderEmoji(font, needed.emoji);
                needed.fontFailed = !needed.rendered;
            }
        } catch (const std::exception&) {
            // Left as it is: made when it is drawn, as any other.
        }
    }
}

void EmojiTextures::doAheadWorkOn(AheadWorker& worker, const CrispEmoji* crisp, std::vector<AheadWork>& work)
{
    try {
        if (!worker.face)
            worker.face.emplace(worker.bytes);
    } catch (const std::exception&) {
        // No face of its own: the font's pictures are made when drawn, as any other.
        for (AheadWork& needed : work)
            needed.font = false;
        doAheadWork(nullptr, crisp, work);
        return;
    }
    doAheadWork(worker.face->get(), crisp, work);
}

void EmojiTextures::finishRenderingAhead()
{
    if (!m_aheadRunning)
        return;
    m_ahead->thread.waitUntilIdle();
    m_aheadRunning = false;
    for (const AheadWork& work : m_inFlight)
        m_aheadNames.erase(work.emoji);
    takeIn(std::exchange(m_inFlight, {}));
}

void EmojiTextures::takeIn(std::vector<AheadWork> done)
{
    for (AheadWork& work : done) {
        const auto found = m_pictures.find(work.emoji);
        if (found == m_pictures.end())
            continue;
        Entry& entry = found->second;
        if (work.lookFor) {
            auto kept = entry.crisp.find(work.lookFor->width);
            if (kept != entry.crisp.end() && !kept->second.texture)
                kept->second.texture = textureOf(work.crisp.get());
            // Not on disk: drawn on the crisp thread, the font's picture standing in.
            if ((kept == entry.crisp.end() || !kept->second.texture) && m_crisp)
                m_crisp->ask(std::move(*work.lookFor));
        }
        if (work.rendered && !entry.rendered)
            entry.rendered = std::move(work.rendered);
        // Measured but not rendered: not tried again, every frame.
        if (work.fontFailed)
            entry.fontFailed = true;
    }
}

SurfacePtr halved(SDL_Surface* picture)
{
    const int width = picture->w / 2;
    const int height = picture->h / 2;
    if (width < 1 || height < 1)
        return nullptr;
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!half)
        return nullptr;
    auto pixelOf = [](SDL_Surface* surface, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch)[x];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Uint32 alpha = 0, red = 0, green = 0, blue = 0;
            for (int k = 0; k < 4; ++k) {
                const Uint32 value = pixelOf(picture, 2 * x + k % 2, 2 * y + k / 2);
                const Uint32 a = value >> 24;
                alpha += a;
                red += ((value >> 16) & 0xFF) * a;
                green += ((value >> 8) & 0xFF) * a;
                blue += (value & 0xFF) * a;
            }
            const Uint32 mean = alpha ? alpha : 1;
            pixelOf(half.get(), x, y) = ((alpha / 4) << 24) | ((red / mean) << 16) | ((green / mean) << 8) | (blue / mean);
        }
    return half;
}

}
