/*
 * Creates the failing file as a symlink; `path` must not exist yet.
 */
#include "support/UnreadableFile.h"

namespace gb::test {

void MakeUnreadableFile(const std::filesystem::path& path) { std::filesystem::create_symlink("/proc/self/mem", path); }

}  // namespace gb::test
