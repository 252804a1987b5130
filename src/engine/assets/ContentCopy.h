#pragma once

#include <filesystem>

namespace engine::Assets {

/// Copies the content/ beside the program's folder into `folder` and reads content from that copy for the rest of
/// the program, `Reset` included, so that a checkout, a rebase or an edit made while a long run goes on changes
/// nothing that it loads: a program built before them would meet types that it does not know. baked/ is still read
/// where it is, since the baker replaces each of its files whole. Without a content/ there, nothing changes.
void CopyContentTo(const std::filesystem::path& folder);

}  // namespace engine::Assets
