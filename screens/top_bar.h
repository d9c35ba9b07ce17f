#pragma once

#include "ads/ad_manager.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/ui/text.h"
#include "progress/progress.h"

namespace sidethink {

// The top bar of a level: shows the points on "PointTxt", raises "Paper Bck" into
// place, shows the odd levels' interstitial, and its buttons open the other screens.
// However long the balance grows, it is drawn small enough to fit its card.
class inGameCurrencyDisplayHandler final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "inGameCurrencyDisplayHandler";

    static void describe(ClassBuilder<inGameCurrencyDisplayHandler>& d)
    {
        d.looksUp(std::string(progress::kPointsDisplay)).looksUp("Paper Bck").looksUpKept(std::string(AdManager::kObjectName));
        d.operation("levels", &inGameCurrencyDisplayHandler::levels)
            .operation("settings", &inGameCurrencyDisplayHandler::settings)
            .operation("howtoplay", &inGameCurrencyDisplayHandler::howtoplay)
            .operation("mainmenu", &inGameCurrencyDisplayHandler::mainmenu);
    }

    // Units the paper backing moves up when the bar is made.
    static constexpr float kPaperRise = 60;

    void onCreated() override;
    void onLateFrame() override;

    void levels();
    void settings();
    void howtoplay();
    void mainmenu();

private:
    ComponentRef<Text> m_text;
    float m_fullFontSize = 0;
    ComponentRef<AdManager> m_admanager;
};

}
