#include "platform/db/server_path.h"

#include <vector>

#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::db {

bool IsServerPath(std::string_view connectPath) {
  for (std::string_view scheme : {"postgresql://", "postgres://"}) {
    if (connectPath.size() >= scheme.size() &&
        SameName(connectPath.substr(0, scheme.size()), scheme)) {
      return true;
    }
  }
  return false;
}

ServerPath ParseServerPath(std::string_view connectPath) {
  ServerPath result;
  const std::size_t question = connectPath.find('?');
  result.conninfo = std::string(connectPath.substr(0, question));
  if (question == std::string_view::npos) return result;
  std::string kept;
  std::string_view query = connectPath.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (part.empty()) continue;
    if (SameName(part.substr(0, 7), "tables=")) {
      std::string_view value = part.substr(7);
      if (SameName(value, "free")) {
        result.freeTables = true;
      } else if (!SameName(value, "dictionary")) {
        throw DbError("Unknown tables=" + std::string(value) +
                      " in the connect path: give tables=free or tables=dictionary");
      }
      continue;
    }
    kept += (kept.empty() ? "" : "&") + std::string(part);
  }
  if (!kept.empty()) result.conninfo += "?" + kept;
  return result;
}

std::string WithSearchPath(const std::string& conninfo, const std::string& schema) {
  const char separator = conninfo.find('?') == std::string::npos ? '?' : '&';
  return conninfo + separator + "options=-csearch_path%3D" + schema;
}

std::string ShownServerPath(std::string_view connectPath) {
  // postgresql://user:password@host/... shows as postgresql://user@host/...
  std::string shown(connectPath);
  const std::size_t scheme = shown.find("://");
  if (scheme == std::string::npos) return shown;
  const std::size_t at = shown.find('@', scheme + 3);
  const std::size_t slash = shown.find('/', scheme + 3);
  if (at == std::string::npos || (slash != std::string::npos && slash < at)) return shown;
  const std::size_t colon = shown.find(':', scheme + 3);
  if (colon != std::string::npos && colon < at) shown.erase(colon, at - colon);
  return shown;
}

}  // namespace payslip::db
