#pragma once
// A coin picture; screens place it and animate it themselves.
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

class CoinAni : public engine::Component {
public:
    engine::Ref<engine::Image> m_image;
    void Start() override { m_image = GetComponent<engine::Image>(); }
};
