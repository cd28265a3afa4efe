// Private PostgreSQL servers of scripts/pg-test-server.sh (named by
// BDEMORVELT_PG_SCRIPT, which CTest sets), for the tests that take a server
// down, so that the server the other test programs share never goes down.
#pragma once

#include <string>
#include <vector>

namespace testdb {

// Why private servers cannot be used here (no PostgreSQL configured for
// the tests, or no script), or empty when they can.
std::string PrivateServersMissing();

// Runs the script with the arguments (a verb and its directories); true
// when it succeeded, with the first line it printed in `out`.
bool RunServerScript(const std::vector<std::string>& args, std::string* out = nullptr);

// "127.0.0.1:PORT" of a URI the script prints
// (postgresql://user:pass@127.0.0.1:PORT/db).
std::string AddressOf(const std::string& uri);

// A new database NAME with every table, on the server of `uri` (replacing
// one of that name), and the session connected to it. Its URI, or empty
// with the reason in `error`.
std::string CreateDatabase(const std::string& uri, const std::string& name, std::string* error);

}  // namespace testdb
