#pragma once

#include <map>
#include <string>

namespace gb::test {

/// A fresh asset root under the system's temporary folder, removed again when the test ends.
class TempAssetRoot {
public:
  TempAssetRoot();
  ~TempAssetRoot();
  TempAssetRoot(const TempAssetRoot&) = delete;
  TempAssetRoot& operator=(const TempAssetRoot&) = delete;

  const std::string& path() const { return _path; }
  /// Writes `text` to `<root>/<relative>` (folders made as needed); returns the full path.
  std::string Write(const std::string& relative, const std::string& text) const;
  void WriteAll(const std::map<std::string, std::string>& files) const;
  void Remove(const std::string& relative) const;

private:
  std::string _path;
};

}  // namespace gb::test
