#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Animator;
}

// The base of every arena window: "show" when it opens, "hide" before it is removed.
class ClosableWindowCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ClosableWindowCtrl>& t);

    engine::Ref<engine::Animator> WindowAnimator;

    virtual void Init();
    // With an animator the window stays until its "hide" animation calls CloseEvent.
    virtual void Close();
    virtual void Hide();
    virtual void Unhide();
    void CloseEvent();
};
