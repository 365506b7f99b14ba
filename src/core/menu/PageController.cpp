/*
 * Keeps a table of pages by type and switches them by activating their objects and calling
 * Animate. Awake fills the table and then shows the entry page. Turning one page off can bring on
 * another, either at once or through a routine that watches the first page's target state frame by
 * frame. Pages are held as references and checked on use, since a scene may destroy them.
 */
#include "core/menu/PageController.h"

#include <string>

#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Singleton.h"

namespace KilnCore::Menu {

platform::Ref<PageController> PageController::instance;

void PageController::Awake() {
    if (!platform::ClaimPersistentSingleton(instance, *this)) return;  // another one runs the pages
    m_Pages.clear();
    // Must run before the entry page is turned on, because TurnPageOn finds pages only through
    // this table.
    RegisterAllPages();
    if (entryPage != PageType::None) TurnPageOn(entryPage);
}

void PageController::RegisterAllPages() {
    for (const platform::Ref<Page>& page : pages)
        if (Page* p = page.Get()) RegisterPage(*p);
}

void PageController::RegisterPage(Page& _page) {
    if (PageExists(_page.type)) {
        LogWarning("You are trying to register a page [" + PageTypeName(_page.type) +
                   "] that has already been registered: <color=#f00>" + _page.gameObject().Name() + "</color>.");
        return;
    }
    m_Pages.emplace(_page.type, platform::Ref<Page>(_page));
    Log("Registered new page [" + PageTypeName(_page.type) + "].");
}

void PageController::TurnPageOn(const PageType _type) {
    if (_type == PageType::None) return;
    if (!PageExists(_type)) {
        LogWarning("You are trying to turn a page on [" + PageTypeName(_type) + "] that has not been registered.");
        return;
    }
    Page* page = m_Pages.at(_type).Get();
    if (!page) return;  // destroyed with a scene it should have outlived
    // The object has to be active before Animate, which may start a routine on the page and play
    // its animator.
    page->gameObject().SetActive(true);
    page->Animate(true);
}

void PageController::TurnPageOff(const PageType _off, const PageType _on, const bool _waitForExit) {
    if (_off == PageType::None) return;
    if (!PageExists(_off)) {
        LogWarning("You are trying to turn a page off [" + PageTypeName(_off) + "] that has not been registered.");
        return;
    }
    Page* offPage = m_Pages.at(_off).Get();
    if (!offPage) return;
    // An inactive page has nothing to play, so its transition is skipped, but the page to turn on
    // still gets its turn.
    if (offPage->gameObject().ActiveInHierarchy()) offPage->Animate(false);
    // Without animation Animate has already finished the page, so there is no exit to wait for.
    if (_waitForExit && offPage->useAnimation) {
        Page* onPage = GetPage(_on);
        // There is one wait at a time: a second call drops the first wait, and the page that one
        // was to turn on stays as it is.
        StopRoutine(m_ExitWait);
        m_ExitWait = StartRoutine(WaitForPageExit(platform::Ref<Page>(onPage), platform::Ref<Page>(*offPage)),
                                  "WaitForPageExit");
        return;
    }
    TurnPageOn(_on);
}

// The answer changes only when a transition finishes: a page still turning on reports false, and
// one still turning off reports true.
bool PageController::PageIsOn(const PageType _type) {
    const auto registered = m_Pages.find(_type);  // asked every frame: one lookup
    if (registered == m_Pages.end()) {
        LogWarning("You are trying to detect if a page is on [" + PageTypeName(_type) +
                   "], but it has not been registered.");
        return false;
    }
    const Page* page = registered->second.Get();
    return page && page->isOn();
}

Page* PageController::GetPage(const PageType _type) {
    if (!PageExists(_type)) {
        LogWarning("You are trying to get a page [" + PageTypeName(_type) + "] that has not been registered.");
        return nullptr;
    }
    return m_Pages.at(_type).Get();
}

bool PageController::PageExists(const PageType _type) const { return m_Pages.contains(_type); }

// Relies on Animate(false) having been called first: it sets the target to "Off", which keeps the
// loop waiting until the page resets it to "None". Both references are read again after each wait,
// as either page may be destroyed meanwhile.
platform::Routine PageController::WaitForPageExit(const platform::Ref<Page> _on, const platform::Ref<Page> _off) {
    if (!_on.Get()) co_return;  // nothing to turn on once the off page is gone
    while (true) {
        const Page* off = _off.Get();
        // An off page that never ran an animated transition has no target: it is not in a transition.
        if (!off || off->targetState() == Page::FLAG_NONE || off->targetState().empty()) break;
        co_await platform::NextFrame{};
    }
    // Goes back through TurnPageOn by type, so the page is looked up and activated as in a direct
    // call.
    if (const Page* on = _on.Get()) TurnPageOn(on->type);
}

void PageController::Log(const std::string_view text) const {
    if (debug) platform::Log::Line("[Page Controller]: " + std::string(text));
}

void PageController::LogWarning(const std::string_view text) const {
    if (debug) platform::Log::Warning("[Page Controller]: " + std::string(text));
}

// TurnPageOn is the one method registered by name; the page table is left out because Awake
// rebuilds it from `pages`.
BOARDCUT_REGISTER_COMPONENT(PageController, "PageController") {
    type.Field("debug", &PageController::debug)
        .Field("entryPage", &PageController::entryPage)
        .Field("pages", &PageController::pages)
        .Method("TurnPageOn", &PageController::TurnPageOn);
}

}  // namespace KilnCore::Menu
