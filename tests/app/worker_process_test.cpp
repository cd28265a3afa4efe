// The worker as a process: the real binary started in a scratch working
// directory with its own configuration file, database, message log and a
// private directory for the process objects (BDEMORVELT_IPC_DIR), so these
// tests never meet a real worker or each other.
//
// Waits poll for a condition up to a generous limit; the limit only keeps a
// broken worker from hanging the run, no test depends on how fast it is.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "db/bnr.h"
#include "db/dbdb.h"
#include "db/session.h"
#include "db_fixture.h"
#include "base/config.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPollStep = std::chrono::milliseconds(10);

const char* workerBinary() {
  const char* bin = std::getenv("BDEMORVELT_BIN");
  return bin && *bin ? bin : nullptr;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Polls `condition` until it holds or patience runs out.
template <class Condition>
bool eventually(Condition condition) {
  const auto deadline = Clock::now() + kPatience;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
  return true;
}

// One started bdemorvelt process. Killed and reaped if a test leaves it running.
class WorkerProcess {
 public:
  WorkerProcess(const fs::path& workDir, const fs::path& ipcDir, const std::vector<std::string>& args,
                const std::string& outputName) {
    std::vector<std::string> argStore = {workerBinary()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "BDEMORVELT_IPC_DIR=", 19) != 0) envStore.push_back(*e);
    envStore.push_back("BDEMORVELT_IPC_DIR=" + ipcDir.string());
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (workDir / (outputName + ".out")).string();
    const std::string err = (workDir / (outputName + ".err")).string();
    const std::string dir = workDir.string();

    pid_ = fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || chdir(dir.c_str()) != 0) _exit(126);
      dup2(o, 1);
      dup2(e, 2);
      int devnull = open("/dev/null", O_RDONLY);
      if (devnull >= 0) dup2(devnull, 0);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    outPath_ = out;
    errPath_ = err;
  }

  ~WorkerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  bool running() {
    reap(WNOHANG);
    return !exited_;
  }

  // Waits (with patience) for the end; the exit code, or nothing when the
  // process did not end or was ended by a signal.
  std::optional<int> waitForExit() {
    if (!eventually([&] { return !running(); })) return std::nullopt;
    if (!WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
  }

  void signal(int sig) { kill(pid_, sig); }

  // Ends the process the hard way and reaps it.
  void killHard() {
    kill(pid_, SIGKILL);
    reap(0);
  }

  std::string output() const { return readFile(outPath_); }
  std::string errors() const { return readFile(errPath_); }

 private:
  void reap(int flags) {
    if (exited_ || pid_ <= 0) return;
    if (waitpid(pid_, &status_, flags) == pid_) exited_ = true;
  }

  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  fs::path outPath_, errPath_;
};

struct CommandResult {
  std::optional<int> exitCode;
  std::string out, err;
};

// The lines of one error entry with its date and time left open.
std::string errorEntryPattern(const std::string& message, const std::string& function, const std::string& code) {
  auto escape = [](const std::string& text) { return std::regex_replace(text, std::regex(R"([.()\[\]*+?^$|{}\\])"), R"(\$&)"); };
  return "\xFE\r\nSystem-Date: [0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]\r\n"
         "System-Time: [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\r\n"
         "MsgArt_____: FMSG \r\n"
         "Message____: " +
         escape(message) + "\r\nFunktion___: " + escape(function) + "\r\nErrorCode__: " + code + "\r\n";
}

bool logIsExactly(const std::string& log, const std::vector<std::string>& entryPatterns) {
  std::string all;
  for (const auto& p : entryPatterns) all += p;
  return std::regex_match(log, std::regex(all));
}

const std::string kMissingCounterEntry = errorEntryPattern("Fehler BnrSatz lesen", "Bnr_PKeyReadk()", "1403");

// A scratch working directory for one test:
//   root/files/korvantis.ini   the configuration (the default path seen from work/)
//   root/a/b/c/work            the worker's working directory with Msg/ and the database
//   root/ipc                   the process objects
class WorkerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!workerBinary()) GTEST_SKIP() << "BDEMORVELT_BIN is not set (ctest sets it); worker process tests skipped";
    static int counter = 0;
    root_ = fs::path(testdb::ScratchDir()) / ("proc" + std::to_string(++counter));
    fs::remove_all(root_);
    work_ = root_ / "a" / "b" / "c" / "work";
    ipc_ = root_ / "ipc";
    fs::create_directories(work_ / "Msg");
    fs::create_directories(root_ / "files");
    fs::create_directories(ipc_);
    config_ = root_ / "files" / "korvantis.ini";
    log_ = work_ / "Msg" / "BdeMorvelt.txt";
  }

  void TearDown() override {
    db::Session::get().disconnect();
    if (!HasFailure() && !root_.empty()) fs::remove_all(root_);
  }

  void writeConfig(const std::string& login, const std::string& pass, const std::string& net8) {
    writeFile(config_, "[db];BDE;\n1;LOGIN;" + Wert_Verschluesseln(login, kIniKey) +
                           "\n[db];BDE;\n2;PASS;" + Wert_Verschluesseln(pass, kIniKey) +
                           "\n[db];BDE;\n3;NET8;" + Wert_Verschluesseln(net8, kIniKey) + "\n");
  }

  // Runs a command to its end.
  CommandResult run(const std::vector<std::string>& args) {
    WorkerProcess p(work_, ipc_, args, "cmd" + std::to_string(++commands_));
    CommandResult r;
    r.exitCode = p.waitForExit();
    r.out = p.output();
    r.err = p.errors();
    return r;
  }

  std::vector<std::string> withConfig(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--config", config_.string()});
    return args;
  }

  // A SQLite database made by initdb; with a polling interval unless
  // `intervalSeconds` is negative.
  void makeSqliteDatabase(int intervalSeconds) {
    writeConfig("scott", "tiger", "sqlite:bde.db");
    CommandResult r = run(withConfig({"initdb"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (intervalSeconds >= 0) setInterval("sqlite:" + (work_ / "bde.db").string(), "", "", intervalSeconds);
  }

  static void setInterval(const std::string& service, const std::string& login, const std::string& pass,
                          int seconds) {
    std::string error;
    ASSERT_EQ(0, dbConnectWith(login, pass, service, false, &error)) << error;
    BnrSatz bnr;
    bnr.BnrKey = "BDBER";
    bnr.BnrBnr = seconds;
    bnr.BnrEsb = "test";
    ASSERT_EQ(0, Bnr_PKeyIns(&bnr));
    db::Session::get().disconnect();
  }

  std::unique_ptr<WorkerProcess> startWorker(std::vector<std::string> extra = {}) {
    return std::make_unique<WorkerProcess>(work_, ipc_, withConfig(std::move(extra)),
                                           "worker" + std::to_string(++commands_));
  }

  std::string eventState(const std::string& name) const { return readFile(ipc_ / name); }

  // True once the worker has announced itself (or false when it ended first).
  bool waitUntilAnnounced(WorkerProcess& w) {
    return eventually([&] { return eventState("StartMorveltEvent") == "1" || !w.running(); }) && w.running();
  }

  std::string log() const { return readFile(log_); }

  fs::path root_, work_, ipc_, config_, log_;
  int commands_ = 0;
};

TEST_F(WorkerProcessTest, OncePassWithoutCounterRowLogsTheMissingRowAndExitsZero) {
  makeSqliteDatabase(-1);
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry})) << log();
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // Shut down cleanly: the events are gone, the guard is free.
  EXPECT_FALSE(fs::exists(ipc_ / "StopMorveltEvent"));
  EXPECT_FALSE(fs::exists(ipc_ / "StartMorveltEvent"));
  EXPECT_EQ(run({"stop"}).exitCode, 1);
}

TEST_F(WorkerProcessTest, OncePassWithCounterRowLogsNothing) {
  makeSqliteDatabase(5);
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(fs::exists(log_)) << log();
}

TEST_F(WorkerProcessTest, DefaultConfigurationAndLogPathsAreRelativeToTheWorkingDirectory) {
  makeSqliteDatabase(-1);
  CommandResult r = run({"--once"});  // ../../../../files/korvantis.ini and ./Msg/BdeMorvelt.txt
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry})) << log();
}

TEST_F(WorkerProcessTest, LogOptionChoosesTheLogFile) {
  makeSqliteDatabase(-1);
  CommandResult r = run(withConfig({"--once", "--log", "elsewhere.log"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(readFile(work_ / "elsewhere.log"), {kMissingCounterEntry}));
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(WorkerProcessTest, MissingDatabaseFileFailsTheLoginWithOneEntryAndIsNotCreated) {
  writeConfig("scott", "tiger", "sqlite:missing.db");
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {errorEntryPattern("fehlerhafter Connect mit der DB", "dbConnect", "-[1-9][0-9]*")}))
      << log();
  EXPECT_FALSE(fs::exists(work_ / "missing.db"));
  EXPECT_FALSE(fs::exists(ipc_ / "StartMorveltEvent"));
}

TEST_F(WorkerProcessTest, MissingConfigurationFileFailsTheLogin) {
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {errorEntryPattern("fehlerhafter Connect mit der DB", "dbConnect", "-[1-9][0-9]*")}))
      << log();
}

TEST_F(WorkerProcessTest, MissingLogDirectoryDropsEntriesAndTheWorkerGoesOn) {
  makeSqliteDatabase(-1);
  fs::remove_all(work_ / "Msg");
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(fs::exists(work_ / "Msg"));
}

TEST_F(WorkerProcessTest, RunningWorkerAnnouncesItselfAndStopsOnSigterm) {
  makeSqliteDatabase(3600);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker)) << worker->errors();
  EXPECT_EQ(eventState("StartMorveltEvent"), "1");
  EXPECT_EQ(eventState("StopMorveltEvent"), "1");

  worker->signal(SIGTERM);  // ends the hour-long sleep at once
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_FALSE(fs::exists(ipc_ / "StartMorveltEvent"));
  EXPECT_FALSE(fs::exists(ipc_ / "StopMorveltEvent"));
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(WorkerProcessTest, SigintEndsTheSleepToo) {
  makeSqliteDatabase(3600);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  worker->signal(SIGINT);
  EXPECT_EQ(worker->waitForExit(), 0);
}

TEST_F(WorkerProcessTest, SecondInstanceLeavesAtOnceWithoutALogEntry) {
  makeSqliteDatabase(3600);
  auto first = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*first));

  auto second = startWorker();  // would poll for an hour if it got past the guard
  EXPECT_EQ(second->waitForExit(), 0);
  EXPECT_EQ(second->output(), "");
  EXPECT_EQ(second->errors(), "");
  EXPECT_FALSE(fs::exists(log_)) << log();
  EXPECT_TRUE(first->running());
  EXPECT_EQ(eventState("StartMorveltEvent"), "1");  // the first worker's events are untouched

  first->signal(SIGTERM);
  EXPECT_EQ(first->waitForExit(), 0);
}

TEST_F(WorkerProcessTest, StopCommandEndsTheWorkerAfterItsSleep) {
  makeSqliteDatabase(2);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));

  CommandResult stop = run({"stop"});
  EXPECT_EQ(stop.exitCode, 0) << stop.err;
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_FALSE(fs::exists(ipc_ / "StopMorveltEvent"));
  EXPECT_FALSE(fs::exists(log_)) << log();

  EXPECT_EQ(run({"stop"}).exitCode, 1);  // nobody left to stop
}

TEST_F(WorkerProcessTest, StopWithoutAWorkerExitsOne) {
  CommandResult r = run({"stop"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err, "");
}

TEST_F(WorkerProcessTest, GuardIsReleasedWhenTheWorkerIsKilled) {
  makeSqliteDatabase(-1);  // every start logs the missing counter row
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  worker->killHard();

  // The killed worker's event files remain, but nobody holds the guard.
  EXPECT_EQ(run({"stop"}).exitCode, 1);
  CommandResult again = run(withConfig({"--once"}));
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry, kMissingCounterEntry})) << log();
}

TEST_F(WorkerProcessTest, StatusTellsWhatRunsAndWhatWaitsAndExitsWithItsState) {
  makeSqliteDatabase(3600);
  writeFile(work_ / "one.txt", "not a telegram\n");
  ASSERT_EQ(run(withConfig({"feed", "one.txt"})).exitCode, 0);
  CommandResult none = run(withConfig({"status"}));
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(std::regex_match(none.out, std::regex("worker: not running\ndatabase: reachable\nserver: embedded\nlease: free\n"
                                                    "queue: 1 telegram, oldest [0-9]+ s\n"
                                                    "notes: NZS 0, LZS 0, STG 0\n")))
      << none.out;

  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  ASSERT_TRUE(eventually([&] { return eventState("LeaseMorveltEvent") == "1" || !worker->running(); }));
  CommandResult working = run(withConfig({"status"}));
  EXPECT_EQ(working.exitCode, 0);
  EXPECT_TRUE(std::regex_match(working.out, std::regex("worker: running, holds the lease\ndatabase: reachable\n"
                                                       "server: embedded\nlease: held by .+ pid " + std::to_string(worker->pid()) +
                                                       "\nqueue: empty\nnotes: NZS 0, LZS 0, STG 0\n")))
      << working.out;

  const fs::path elsewhere = root_ / "files" / "elsewhere.ini";
  writeFile(elsewhere, "[db];BDE;\n3;NET8;" + Wert_Verschluesseln("sqlite:missing.db", kIniKey) + "\n");
  CommandResult unreachable = run({"status", "--config", elsewhere.string()});
  EXPECT_EQ(unreachable.exitCode, 2);
  EXPECT_NE(unreachable.out.find("database: not reachable"), std::string::npos) << unreachable.out;
  EXPECT_FALSE(fs::exists(work_ / "missing.db"));

  worker->signal(SIGTERM);
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_FALSE(fs::exists(ipc_ / "LeaseMorveltEvent"));
  EXPECT_EQ(run(withConfig({"status"})).exitCode, 1);
}

TEST_F(WorkerProcessTest, VersionIsPrinted) {
  CommandResult r = run({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(std::regex_match(r.out, std::regex("bdemorvelt [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
}

TEST_F(WorkerProcessTest, EncipherAndDecipherRoundTrip) {
  const std::string plain = "scott/tiger@host:5432/db";
  CommandResult enc = run({"encipher", plain});
  ASSERT_EQ(enc.exitCode, 0) << enc.err;
  ASSERT_FALSE(enc.out.empty());
  const std::string digits = enc.out.substr(0, enc.out.size() - 1);
  EXPECT_EQ(enc.out.back(), '\n');
  EXPECT_EQ(digits, Wert_Verschluesseln(plain, kIniKey));
  EXPECT_EQ(digits.size() % 20, 0u);

  CommandResult dec = run({"decipher", digits});
  EXPECT_EQ(dec.exitCode, 0) << dec.err;
  EXPECT_EQ(dec.out, plain + "\n");
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(WorkerProcessTest, EncipherTakesATextThatLooksLikeAnOption) {
  CommandResult enc = run({"encipher", "--secret"});
  ASSERT_EQ(enc.exitCode, 0) << enc.err;
  EXPECT_EQ(run({"decipher", enc.out.substr(0, enc.out.size() - 1)}).out, "--secret\n");
}

TEST_F(WorkerProcessTest, CipherCommandsRefuseWhatTheWorkerCouldNotUse) {
  EXPECT_EQ(run({"encipher", std::string(kIniValueLimit + 1, 'x')}).exitCode, 1);
  EXPECT_EQ(run({"encipher", std::string(kIniValueLimit, 'x')}).exitCode, 0);
  CommandResult tooLarge = run({"decipher", "99999000000000000000"});
  EXPECT_EQ(tooLarge.exitCode, 1);
  EXPECT_EQ(tooLarge.out, "");
  EXPECT_NE(run({"decipher", "12a45"}).exitCode, 0);
  EXPECT_NE(run({"encipher"}).exitCode, 0);
}

TEST_F(WorkerProcessTest, InitdbTwiceChangesNothing) {
  writeConfig("scott", "tiger", "sqlite:bde.db");
  auto schema = [&] {
    std::string error;
    EXPECT_EQ(0, dbConnectWith("", "", "sqlite:" + (work_ / "bde.db").string(), false, &error)) << error;
    std::string all;
    for (const db::Row& row :
         testdb::Query("select type, name, tbl_name, coalesce(sql,'') from sqlite_master order by type, name"))
      all += row[0].asText() + " " + row[1].asText() + " " + row[2].asText() + " " + row[3].asText() + "\n";
    db::Session::get().disconnect();
    return all;
  };
  CommandResult first = run(withConfig({"initdb"}));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string before = schema();
  EXPECT_NE(before.find("table Kvs570Rcv"), std::string::npos) << before;
  EXPECT_NE(before.find("index "), std::string::npos) << before;

  CommandResult second = run(withConfig({"initdb"}));
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(schema(), before);
  EXPECT_FALSE(fs::exists(log_));  // helper commands never write the log
}

TEST_F(WorkerProcessTest, InitdbReportsAnUnreachableDatabase) {
  writeConfig("scott", "tiger", "sqlite:no/such/dir/bde.db");
  CommandResult r = run(withConfig({"initdb"}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err, "");
  EXPECT_FALSE(fs::exists(log_));
}

TEST_F(WorkerProcessTest, HelpPrintsUsage) {
  CommandResult r = run({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("usage: bdemorvelt", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--once"), std::string::npos);
  EXPECT_NE(r.out.find("stop"), std::string::npos);
}

TEST_F(WorkerProcessTest, UnknownOptionsAndCommandsFail) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"}, {"--once", "--bogus"}, {"bogus"}, {"--config"}, {"initdb", "--bogus"},
        {"stop", "now"}}) {
    CommandResult r = run(args);
    EXPECT_TRUE(r.exitCode.has_value() && *r.exitCode != 0) << args.back();
    EXPECT_NE(r.err, "") << args.back();
    EXPECT_EQ(r.out, "") << args.back();
  }
  EXPECT_FALSE(fs::exists(log_));
  EXPECT_FALSE(fs::exists(ipc_ / "MORVELT_MTX"));
}

// PostgreSQL: the worker logs in with host:port/dbname and the user and
// password of the configuration file.
struct PgServer {
  std::string user, password, host, port;
};

// The parts of BDEMORVELT_TEST_PG (postgresql://user:password@host:port/db).
std::optional<PgServer> pgServer() {
  const char* uri = std::getenv("BDEMORVELT_TEST_PG");
  if (!uri || !*uri) return std::nullopt;
  static const std::regex form(R"(postgres(?:ql)?://([^:@/]+)(?::([^@/]*))?@([^:/?]+)(?::([0-9]+))?(?:/.*)?)");
  std::cmatch m;
  if (!std::regex_match(uri, m, form)) return std::nullopt;
  return PgServer{m[1], m[2], m[3], m[4].matched ? m[4].str() : "5432"};
}

class WorkerProcessPgTest : public WorkerProcessTest {
 protected:
  void SetUp() override {
    WorkerProcessTest::SetUp();
    if (IsSkipped()) return;
    const char* uri = std::getenv("BDEMORVELT_TEST_PG");
    if (!uri || !*uri) GTEST_SKIP() << "PostgreSQL tests skipped: BDEMORVELT_TEST_PG is not set";
    auto server = pgServer();
    if (!server) GTEST_SKIP() << "BDEMORVELT_TEST_PG is not of the form postgresql://user:password@host:port/db";
    server_ = *server;
    // A database of this program's own, empty for every test.
    dbname_ = "bde_" + std::string(program_invocation_short_name) + "_worker";
    for (char& c : dbname_)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::string error;
    ASSERT_EQ(0, dbConnectWith("", "", uri, false, &error)) << error;
    auto& conn = db::Session::get().connection();
    conn.executeScript("DROP DATABASE IF EXISTS " + dbname_ + " WITH (FORCE)");
    ASSERT_EQ(0, conn.executeScript("CREATE DATABASE " + dbname_)) << conn.lastError();
    db::Session::get().disconnect();
    service_ = server_.host + ":" + server_.port + "/" + dbname_;
  }

  PgServer server_;
  std::string dbname_, service_;
};

TEST_F(WorkerProcessPgTest, OncePassLogsInWithTheConfiguredUserAndPassword) {
  writeConfig(server_.user, server_.password, service_);
  CommandResult init = run(withConfig({"initdb"}));
  ASSERT_EQ(init.exitCode, 0) << init.err;

  CommandResult once = run(withConfig({"--once"}));
  EXPECT_EQ(once.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry})) << log();

  setInterval(service_, server_.user, server_.password, 1);
  fs::remove(log_);
  once = run(withConfig({"--once"}));
  EXPECT_EQ(once.exitCode, 0);
  EXPECT_FALSE(fs::exists(log_)) << log();
}

TEST_F(WorkerProcessPgTest, WrongPasswordFailsTheLogin) {
  writeConfig(server_.user, server_.password + "-wrong", service_);
  CommandResult once = run(withConfig({"--once"}));
  EXPECT_EQ(once.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {errorEntryPattern("fehlerhafter Connect mit der DB", "dbConnect", "-[1-9][0-9]*")}))
      << log();
}

TEST_F(WorkerProcessPgTest, StopCommandEndsAWorkerOnPostgres) {
  writeConfig(server_.user, server_.password, service_);
  ASSERT_EQ(run(withConfig({"initdb"})).exitCode, 0);
  setInterval(service_, server_.user, server_.password, 1);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  EXPECT_EQ(run({"stop"}).exitCode, 0);
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_FALSE(fs::exists(log_)) << log();
}

}  // namespace
