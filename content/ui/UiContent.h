#pragma once
// The game's UI content: the UI kit's templates, then the game's own under the same paths where
// it wants them to differ (none so far).

namespace content {

/// Registers the UI kit's templates (ZEM::RegisterUiKitTemplates). Idempotent.
void RegisterUiContent();

}  // namespace content
