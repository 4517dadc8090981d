/*
 * Puts a string on the toast's label, and does nothing when the label is unset or gone.
 */
#pragma once
// The short text toast ("guide/ShowText").
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class ShowTextCtrl : public engine::Component {
public:
    engine::Ref<engine::Text> detailText;
    void SetText(const std::string& txt) {
        if (engine::Text* t = detailText.Get()) t->text = txt;
    }
};
