#pragma once
// The home scene "MainScene": the page strip with the room and the level button, the HUD, the tab bar,
// the touch blockers and the three pop-up roots, all driven by MainControl. Drawn with placeholders.
void BuildMainScene();
