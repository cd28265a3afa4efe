// Database tests run on every backend: SQLite always, PostgreSQL when
// BDEMORVELT_TEST_PG names a server (postgresql://user:pass@host:port/db).
// Each test starts on an empty database made by initdb.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/engine/backend.h"

namespace testdb {

enum class Backend { Sqlite, Postgres };

std::vector<Backend> AllBackends();
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// Connects the worker's session to a fresh, empty database of that
// backend. Returns false with a reason when the backend is not available.
bool ConnectFresh(Backend backend, std::string* reason);

// The service name (NET8) of the current test database, and its login.
std::string CurrentService();
std::string CurrentLogin();
std::string CurrentPassword();

// Plain statements for checking results; text in the statements' dialect.
std::vector<db::Row> Query(const std::string& sql, std::vector<db::Value> params = {});
std::int64_t QueryInt(const std::string& sql, std::vector<db::Value> params = {});
std::string QueryText(const std::string& sql, std::vector<db::Value> params = {});
int Exec(const std::string& sql, std::vector<db::Value> params = {});
std::int64_t CountRows(const std::string& table);

// The plan the current backend chooses for a statement, one line per step.
// On the server, sequential scans are priced out while it plans: an empty
// test table is always cheapest to scan, and the question is whether an
// index could serve the statement at all.
std::string QueryPlan(const std::string& sql, std::vector<db::Value> params = {});
bool IsSqlite();

// A scratch directory for this test program.
std::string ScratchDir();

}  // namespace testdb

class DbTest : public ::testing::TestWithParam<testdb::Backend> {
 protected:
  void SetUp() override;
  void TearDown() override;
};

#define INSTANTIATE_DB_TEST(Suite) \
  INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::ValuesIn(testdb::AllBackends()), testdb::BackendName)
