#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/menu/Page.h"
#include "core/menu/PageType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Menu {

// Registers the run's pages by type and turns them on and off, animated or at once; no call blocks.
// One per run: it survives scene loads, and so do its pages when they are its children (the start scene
// keeps them there). A later copy destroys its own object. With `debug` off it writes nothing at all.
class PageController : public platform::Component {
public:
    static platform::Ref<PageController> instance;

    // Scene-set.
    bool debug = false;
    PageType entryPage = PageType::None;       // turned on at creation
    std::vector<platform::Ref<Page>> pages;    // registered in order; the first of a type wins

    void TurnPageOn(PageType _type);  // activates the page's object, then animates it on; None: nothing
    // Turns `_off` off (animated only when its object is active), then `_on` on: at once, or with
    // `_waitForExit` and an animated off page, once the off page has finished. `_off` None: nothing at all.
    void TurnPageOff(PageType _off, PageType _on = PageType::None, bool _waitForExit = false);
    bool PageIsOn(PageType _type);    // isOn of the registered page; false with a warning when unknown

    void Awake() override;

private:
    void RegisterAllPages();
    void RegisterPage(Page& _page);
    Page* GetPage(PageType _type);           // none, with a warning, when not registered
    bool PageExists(PageType _type) const;
    platform::Routine WaitForPageExit(platform::Ref<Page> _on, platform::Ref<Page> _off);
    void Log(std::string_view text) const;
    void LogWarning(std::string_view text) const;

    std::map<PageType, platform::Ref<Page>> m_Pages;
    platform::RoutineHandle m_ExitWait;
};

}  // namespace KilnCore::Menu
