#pragma once
// The dialog stack: open dialogs that carry a UIInterface marker wait in a list of which only the
// head is visible. When a listed dialog goes, the next is shown and the pop-up queue hears that a
// moment for its next pop-up has come.
#include <vector>

#include "core/BaseSingelton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class UIInterface;

class UIManager : public BaseSingelton<UIManager> {
public:
    int priority = 0;

    // Appends ui; it is hidden when another dialog is listed already.
    void AddUIList(UIInterface* ui);
    // Puts ui at the head, hidden behind the visible dialog when there is one; it shows next.
    void AddUIFirst(UIInterface* ui);
    // Takes ui out, shows the new head, and sends "ui_pop_event" with keep (also when ui was not listed).
    void RemoveUIList(UIInterface* ui);
    void RemoveUIListNoNotice(UIInterface* ui);
    // Forgets every listed dialog; shows, hides, destroys and sends nothing.
    void RemoveAll();

    int Count() const { return int(uIInterfaces.size()); }
    UIInterface* Head() const;
    bool Contains(const UIInterface* ui) const;

private:
    bool Remove(UIInterface* ui);
    // Listed markers; handles, because a marker can go with its scene without telling anyone.
    std::vector<engine::Ref<UIInterface>> uIInterfaces;
};

// The marker that puts a dialog into the stack when it starts and takes it out when it goes.
class UIInterface : public engine::Component {
public:
    bool isAddUI = false;
    // Makes this dialog the one that shows next.
    void SetFirst();
    void Start() override;
    void OnDestroy() override;
};
