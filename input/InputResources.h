#pragma once
// The input pages' templates and skins, registered with the program's
// start-up resources; a second call registers the same again.

void RegisterInputResources();
