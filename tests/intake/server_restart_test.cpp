// The PostgreSQL server goes down in the middle of a drain and comes back:
// the worker reconnects, takes the lease again and books the rest, nothing
// lost and nothing booked twice. The test runs its own private server
// (scripts/pg-test-server.sh, named by BDEMORVELT_PG_SCRIPT), so the
// server that the other test programs share never goes down.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "db/dbdb.h"
#include "db/schema.h"
#include "db/session.h"
#include "standby_support.h"

namespace {

using namespace intake_test;

constexpr int kTelegrams = 1000;

// Runs the server script; its standard output, or nothing when it failed.
bool RunServerScript(const std::string& command, const std::string& dir, std::string* out = nullptr) {
  const std::string line = "bash '" + std::string(std::getenv("BDEMORVELT_PG_SCRIPT")) + "' " + command + " '" + dir + "'";
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  if (out) *out = text.substr(0, text.find('\n'));
  return pclose(pipe) == 0;
}

class ServerRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (WorkerBinary().empty()) GTEST_SKIP() << "BDEMORVELT_BIN is not set (ctest sets it)";
    const char* pg = std::getenv("BDEMORVELT_TEST_PG");
    const char* script = std::getenv("BDEMORVELT_PG_SCRIPT");
    if (!pg || !*pg) GTEST_SKIP() << "PostgreSQL tests skipped: BDEMORVELT_TEST_PG is not set";
    if (!script || !*script) GTEST_SKIP() << "BDEMORVELT_PG_SCRIPT is not set (ctest sets it)";
    serverDir_ = testdb::ScratchDir() + "/pg-restart";
    std::string uri;
    ASSERT_TRUE(RunServerScript("start", serverDir_, &uri)) << "cannot start a private server";
    started_ = true;
    // postgresql://bde:bde@127.0.0.1:PORT/postgres
    const std::size_t at = uri.find('@'), slash = uri.rfind('/');
    ASSERT_NE(std::string::npos, at);
    Login login{"bde", "bde", uri.substr(at + 1, slash - at - 1) + "/bde_restart"};
    std::string error;
    ASSERT_EQ(0, dbConnectWith("", "", uri, false, &error)) << error;
    db::Connection& admin = db::Session::get().connection();
    admin.executeScript("DROP DATABASE IF EXISTS bde_restart WITH (FORCE)");
    ASSERT_EQ(0, admin.executeScript("CREATE DATABASE bde_restart")) << admin.lastError();
    service_ = uri.substr(0, slash) + "/bde_restart";
    ASSERT_TRUE(connect());
    ASSERT_EQ(0, db::schema::create(db::Session::get().connection(), &error)) << error;
    LoadCodes();
    LoadPerson();
    SetInterval(1);
    site_ = std::make_unique<Site>(testdb::ScratchDir() + "/restart", login);
  }

  void TearDown() override {
    db::Session::get().disconnect();
    if (started_) RunServerScript("stop", serverDir_);
  }

  bool connect() {
    std::string error;
    return dbConnectWith("", "", service_, false, &error) == 0;
  }

  std::string serverDir_, service_;
  bool started_ = false;
  std::unique_ptr<Site> site_;
};

TEST_F(ServerRestartTest, WorkerReconnectsTakesTheLeaseAgainAndBooksTheRest) {
  QueueTelegrams(0, kTelegrams);
  auto worker = site_->startWorker("w");
  ASSERT_TRUE(Eventually([] { return testdb::CountRows("Kvs571Rvs") >= 50; })) << site_->log("w");
  const std::int64_t bookedBefore = testdb::CountRows("Kvs571Rvs");
  ASSERT_TRUE(RunServerScript("pause", serverDir_));
  db::Session::get().disconnect();

  EXPECT_EQ(2, site_->status("w")) << site_->lastStatusOutput();
  ASSERT_TRUE(Eventually([&] { return site_->logHas("w", "fehlerhafter Connect mit der DB"); })) << site_->log("w");
  ASSERT_TRUE(RunServerScript("resume", serverDir_));

  ASSERT_TRUE(connect());
  ASSERT_TRUE(Eventually([] { return testdb::CountRows("Kvs571Rvs") == kTelegrams; })) << site_->log("w");
  ExpectEachBookedOnce(kTelegrams);
  EXPECT_EQ(0, site_->status("w")) << site_->lastStatusOutput();
  EXPECT_NE(std::string::npos, site_->lastStatusOutput().find("worker: running, holds the lease"));
  EXPECT_EQ(0, site_->logCount("w", "Meldung bereits verarbeitet"));
  std::cout << "[ the server went down with about " << bookedBefore << " of " << kTelegrams
            << " telegrams booked ]" << std::endl;
}

}  // namespace
