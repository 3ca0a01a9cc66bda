#pragma once
// The windows' pictures live in a resource file linked into a static library, so they
// are registered explicitly at start-up. Safe to call more than once.
void InitBuilderResources();
