#pragma once
// The platform's part of the game's start-up: the boot's calls into the ad and analytics SDKs.
void RegisterPlatform();
