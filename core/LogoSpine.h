#pragma once
// The logo's entrance: its child "logo" pops in at once, its child "title" 0.2 s later, both to the
// narrow-screen fit.
#include "engine/GameObject.h"

class LogoSpine : public engine::Component {
public:
    void Start() override;
};
