/*
 * Writes the collected report to disk as indented JSON, replacing an earlier file at that path.
 */
#include "app/RunReport.h"

#include <fstream>

namespace gluebound {

bool RunReport::WriteTo(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "report " + path + ": cannot be opened for writing";
    return false;
  }
  out << _doc.dump(2) << '\n';
  // Flushed before the test, since a write error may show only once the buffer goes out.
  out.flush();
  if (!out) {
    error = "report " + path + ": writing failed";
    return false;
  }
  return true;
}

}  // namespace gluebound
