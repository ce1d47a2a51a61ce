#pragma once

#include <filesystem>

namespace gb::test {

/// Puts at `path` a regular file that opens but whose every read fails with EIO, as on a failing
/// disk: a link to the reading process's own memory file, whose first page is never mapped.
void MakeUnreadableFile(const std::filesystem::path& path);

}  // namespace gb::test
