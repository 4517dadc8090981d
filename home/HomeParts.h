#pragma once
// The small parts of the home screen that the controller talks to, in the least form the home screen
// needs until their own screens come: the decoration button, the book panel, the home tutorial and the
// offer buttons.
#include <functional>
#include <string>

#include "core/BaseSingelton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

// The decoration button: opens the decoration list and shows the current room's progress.
class DecorBtn : public engine::Component {
public:
    engine::Button* decorBtn = nullptr;
    engine::Text* progressText = nullptr;
    // The current room is finished, and how many rooms the progress holds.
    bool isCompleted = false;
    int roomCount = 0;
    int updates = 0;

    void Start() override;
    void UpdateProgress(bool animate);
    void ShowDecorLayer();
};

// The book event's panel on the home page. Its second child is where collected books land. SetScore
// counts the level's books in and then runs the end action once.
class BookPanel : public engine::Component {
public:
    engine::Text* scoreText = nullptr;
    std::function<void()> m_endAction;
    engine::Vec3 btnPos;
    int score = 0;

    void SetScore(int add);

private:
    void End();
};

// The two home tutorials: the screen darkens and points at the decoration or battle button; a tap
// ends the tip. Each shows once a run at most.
class MainGuide : public SingletonMonoBase<MainGuide> {
public:
    static constexpr const char* decorGuide = "guide/decor1";
    static constexpr const char* battleGuide = "guide/battle1";
    engine::Ref<engine::GameObject> gradeTip;
    int shownDecor = 0;
    int shownBattle = 0;

    void ShowDecorGrade(std::function<void()> action, engine::GameObject* node);
    void ShowBattleGrade(std::function<void()> action, engine::GameObject* node);
    void HideGuide();

private:
    void Show(const std::string& text, engine::GameObject* node);
};

// An offer button at the side of the home page: shows its offer's name and opens the offer.
class OfferBtn : public engine::Component {
public:
    std::string popPath;
    void Start() override;
    void OnClick();
};

// The spyglass day's button: also knows whether the player joined this week.
class CaarnieRewardBtn : public OfferBtn {
public:
    bool isOpen = false;
    void SetOpen(bool open) { isOpen = open; }
};
