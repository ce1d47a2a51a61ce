#pragma once

#include <filesystem>
#include <string>

namespace gb::test {

/// A fresh directory under the system temp folder, removed with everything in it.
class TempDataDir {
public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path File(const std::string& name) const { return _path / name; }
  /// Whole content of a file in the directory; empty when missing.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  /// Names of the directory's entries, sorted.
  std::string Listing() const;

private:
  std::filesystem::path _path;
};

}  // namespace gb::test
