#include "support/game_play.h"

#include "ads/settings.h"
#include "platform/access/access.h"
#include "platform/access/announcements.h"
#include "platform/access/control_finder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace sidethink;
using namespace sidethink::test;

namespace {

namespace fs = std::filesystem;

std::string rectText(const Rect& rect)
{
    std::ostringstream out;
    out << "(" << rect.min.x << ", " << rect.min.y << ")-(" << rect.max.x << ", " << rect.max.y << ")";
    return out.str();
}

std::string controlText(const AccessControl& control)
{
    std::ostringstream out;
    out << roleName(control.role) << " \"" << control.label << "\" " << control.id.index << "." << control.id.generation << " at " << rectText(control.rect) << " tapped at "
        << control.tapPoint.x << ", " << control.tapPoint.y << (control.covered ? " covered" : "") << (control.enabled ? "" : " disabled")
        << (control.wayOut ? " way out" : "");
    return out.str();
}

std::string controlsText(const AccessView& view)
{
    std::string out;
    for (const AccessControl& control : view.controls)
        out += "\n    " + controlText(control);
    return out;
}

bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

std::string joined(const std::vector<std::string>& lines)
{
    std::string out = "[";
    for (const std::string& line : lines)
        out += (out.size() > 1 ? ", \"" : "\"") + line + "\"";
    return out + "]";
}

// The first thing the view a host reads says otherwise than one found afresh from
// the same world; empty when they agree.
std::string differenceFromFresh(const AccessView& view, const AccessView& fresh)
{
    if (view.question != fresh.question || view.hint != fresh.hint || view.points != fresh.points)
        return "question, hint or points: \"" + view.question + "\", \"" + view.hint + "\", \"" + view.points + "\" for \"" + fresh.question + "\", \""
            + fresh.hint + "\", \"" + fresh.points + "\"";
    if (!sameRect(view.questionRect, fresh.questionRect) || !sameRect(view.hintRect, fresh.hintRect) || !sameRect(view.pointsRect, fresh.pointsRect))
        return "where the question, hint or points are";
    if (view.wayOut != fresh.wayOut)
        return "the way out";
    if (view.controls.size() != fresh.controls.size())
        return std::to_string(view.controls.size()) + " controls:" + controlsText(view) + "\nfor " + std::to_string(fresh.controls.size()) + ":" + controlsText(fresh);
    for (std::size_t i = 0; i < view.controls.size(); ++i) {
        const AccessControl& a = view.controls[i];
        const AccessControl& b = fresh.controls[i];
        if (a.id != b.id || a.role != b.role || a.label != b.label || !sameRect(a.rect, b.rect) || !(a.tapPoint == b.tapPoint) || a.enabled != b.enabled
            || a.covered != b.covered || a.wayOut != b.wayOut)
            return "control " + std::to_string(i) + " " + controlText(a) + " for " + controlText(b);
    }
    if (view.texts.size() != fresh.texts.size())
        return std::to_string(view.texts.size()) + " texts for " + std::to_string(fresh.texts.size());
    for (std::size_t i = 0; i < view.texts.size(); ++i)
        if (view.texts[i].id != fresh.texts[i].id || view.texts[i].text != fresh.texts[i].text || !sameRect(view.texts[i].rect, fresh.texts[i].rect))
            return "text " + std::to_string(i) + " \"" + view.texts[i].text + "\" for \"" + fresh.texts[i].text + "\"";
    return {};
}

// The view is found again only when what the screen shows changes; on every frame
// of every script, as a host that reads it each frame has it, it says what a view
// found afresh from that frame's world says, and its news is what news collected
// from those fresh views would be: nothing missed, nothing said twice.
TEST(AccessView, OnEveryFrameOfEveryScriptSaysWhatAFreshLookFinds)
{
    const auto& interstitials = defaultSettings().adUnits.interstitials;
    std::uint64_t frames = 0;
    std::uint64_t finds = 0;
    std::size_t said = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SIDETHINK_SOURCE_DIR) / "tests" / "play")) {
        if (entry.path().extension() != ".play")
            continue;
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path());
        std::stringstream script;
        script << file.rdbuf();

        GamePlay game;
        Announcements news;
        AccessView fresh;
        std::string firstDifference;
        std::uint64_t frame = 0;
        std::ostringstream printed;
        headless::ScriptRunner runner(game.engine(), name, printed, { interstitials.begin(), interstitials.end() });
        runner.alsoOnEachFrame([&](const FrameOutput& output) {
            ++frame;
            const AccessView* view = output.access;
            if (!view || !firstDifference.empty())
                return;
            Engine& engine = game.engine();
            fresh.scene = view->scene;
            // A finder of its own, which has kept nothing from earlier frames.
            ControlFinder finder;
            finder.find(engine.world(), AccessNames {}, view->carried, fresh);
            news.collect(engine.world(), engine.effects(), AccessNames {}, fresh);
            said += view->announcements.size();
            std::string difference = differenceFromFresh(*view, fresh);
            if (difference.empty() && view->announcements != fresh.announcements)
                difference = "the news: " + joined(view->announcements) + " for " + joined(fresh.announcements);
            if (!difference.empty())
                firstDifference = "frame " + std::to_string(frame) + " of " + view->scene + ": " + difference;
        });
        const headless::ScriptOutcome outcome = runner.run(script.str());
        EXPECT_EQ(outcome.status, headless::ScriptStatus::Passed) << name << ": " << outcome.message;
        EXPECT_EQ(firstDifference, "") << name;
        frames += frame;
        finds += game.engine().access().view().found;
    }
    EXPECT_GT(said, 100u) << "the scripts' screens said next to nothing";
    EXPECT_LT(finds * 4, frames) << "the view was found again on most frames: " << finds << " finds in " << frames << " frames";
}

}
