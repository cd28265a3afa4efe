// The worker as a process: the real binary started in a scratch working
// directory with its own configuration file, database, message log and a
// private directory for the process objects (BDEMORVELT_IPC_DIR), so these
// tests never meet a real worker or each other.
//
// Waits poll for a condition up to a generous limit; the limit only keeps a
// broken worker from hanging the run, no test depends on how fast it is.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

#include "db/tables/bnr.h"
#include "db/engine/dbdb.h"
#include "db/engine/session.h"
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
  // `extraEnv` adds NAME=VALUE entries; a `runAs` other than 0 runs the
  // program as that user (the test must be root for that).
  WorkerProcess(const fs::path& workDir, const fs::path& ipcDir, const std::vector<std::string>& args,
                const std::string& outputName, const std::vector<std::string>& extraEnv = {}, uid_t runAs = 0) {
    std::vector<std::string> argStore = {workerBinary()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "BDEMORVELT_IPC_DIR=", 19) != 0) envStore.push_back(*e);
    envStore.push_back("BDEMORVELT_IPC_DIR=" + ipcDir.string());
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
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
      if (runAs != 0 && (setgroups(0, nullptr) != 0 || setgid(runAs) != 0 || setuid(runAs) != 0)) _exit(125);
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

std::string escapeRegex(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.()\[\]*+?^$|{}\\])"), R"(\$&)");
}

// The lines of one entry of `kind` with its date and time left open; the
// message is a pattern.
std::string entryPattern(const std::string& kind, const std::string& message, const std::string& function,
                         const std::string& code) {
  return "\xFE\r\nSystem-Date: [0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]\r\n"
         "System-Time: [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\r\n"
         "MsgArt_____: " + kind + "\r\n"
         "Message____: " + message + "\r\nFunktion___: " + escapeRegex(function) + "\r\nErrorCode__: " + code +
         "\r\n" + (kind == "SMSG " ? "\r\n\r\n" : "");
}

std::string errorEntryPattern(const std::string& message, const std::string& function, const std::string& code) {
  return entryPattern("FMSG ", escapeRegex(message), function, code);
}

bool logIsExactly(const std::string& log, const std::vector<std::string>& entryPatterns) {
  std::string all;
  for (const auto& p : entryPatterns) all += p;
  return std::regex_match(log, std::regex(all));
}

const std::string kMissingCounterEntry = errorEntryPattern("Fehler BnrSatz lesen", "Bnr_PKeyReadk()", "1403");
// What every worker that got going writes: system entries.
const std::string kStarted = entryPattern("SMSG ", "Worker gestartet, pid [0-9]+", "BdeMorvelt", "0");
const std::string kLeaseTaken = entryPattern("SMSG ", "Lease uebernommen, Worker bucht", "Lease", "0");
const std::string kStopped = entryPattern("SMSG ", "Worker beendet", "BdeMorvelt", "0");
const std::string kFailedLogin = errorEntryPattern("fehlerhafter Connect mit der DB", "dbConnect", "-[1-9][0-9]*");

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
  CommandResult run(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                    const fs::path& ipc = {}, uid_t runAs = 0) {
    WorkerProcess p(work_, ipc.empty() ? ipc_ : ipc, args, "cmd" + std::to_string(++commands_), env, runAs);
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

  std::unique_ptr<WorkerProcess> startWorker(std::vector<std::string> extra = {}, const fs::path& ipc = {}) {
    return std::make_unique<WorkerProcess>(work_, ipc.empty() ? ipc_ : ipc, withConfig(std::move(extra)),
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
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry, kStarted, kLeaseTaken, kStopped})) << log();
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // Shut down cleanly: the events and the guard are gone.
  EXPECT_TRUE(fs::is_empty(ipc_));
  EXPECT_EQ(run({"stop"}).exitCode, 1);
}

TEST_F(WorkerProcessTest, OncePassWithCounterRowLogsOnlyItsStartLeaseAndStop) {
  makeSqliteDatabase(5);
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();
}

TEST_F(WorkerProcessTest, DefaultConfigurationAndLogPathsAreRelativeToTheWorkingDirectory) {
  makeSqliteDatabase(-1);
  CommandResult r = run({"--once"});  // ../../../../files/korvantis.ini and ./Msg/BdeMorvelt.txt
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry, kStarted, kLeaseTaken, kStopped})) << log();
}

TEST_F(WorkerProcessTest, LogOptionChoosesTheLogFile) {
  makeSqliteDatabase(-1);
  CommandResult r = run(withConfig({"--once", "--log", "elsewhere.log"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(logIsExactly(readFile(work_ / "elsewhere.log"), {kMissingCounterEntry, kStarted, kLeaseTaken, kStopped}));
  EXPECT_FALSE(fs::exists(log_));
}

// A configuration that cannot work ends the worker with 78 (not restarted
// by the service), a login that fails with 69; each writes the logged
// entry and one line on standard error naming the file and the target,
// never the password. Under systemd the entry is on standard error too.
TEST_F(WorkerProcessTest, StartUpFailuresEndWithTheirCodeAndSayWhichFileAndTarget) {
  const std::string pg = "postgresql://scott:secret@127.0.0.1:1/bde";  // never reached
  auto enciphered = [](const std::string& plain) { return Wert_Verschluesseln(plain, kIniKey); };
  auto pair = [](int number, const std::string& key, const std::string& value) {
    return "[db];BDE;\n" + std::to_string(number) + ";" + key + ";" + value + "\n";
  };
  struct Case {
    const char* what;
    std::string config;  // empty: no file
    bool directory;      // the configuration path is a directory
    int exitCode;
    std::string stderrPattern;  // after "configuration file <path>, database target "
    bool journal;
  };
  const std::vector<Case> cases = {
      {"no file", "", false, 78, R"(\(none\): the file cannot be read: No such file or directory)", false},
      {"a directory", "", true, 78, R"(\(none\): the file cannot be read: Is a directory)", true},
      {"no NET8", pair(1, "LOGIN", enciphered("scott")) + pair(2, "PASS", enciphered("tiger")), false, 78,
       R"(\(none\): no NET8 entry)", false},
      {"server target without PASS", pair(1, "LOGIN", enciphered("scott")) + pair(3, "NET8", enciphered(pg)), false,
       78, R"(postgresql://scott:\*\*\*@127\.0\.0\.1:1/bde, user scott: no PASS entry)", true},
      {"missing database file", pair(3, "NET8", enciphered("sqlite:missing.db")), false, 69,
       R"(sqlite:missing\.db: login failed \(-[0-9]+\).*)", false},
      {"PASS not enciphered", pair(1, "LOGIN", enciphered("scott")) + pair(2, "PASS", "tiger") + pair(3, "NET8", enciphered(pg)),
       false, 69, R"(postgresql://scott:\*\*\*@127\.0\.0\.1:1/bde, user scott: the PASS value does not decipher to usable text)",
       true},
      {"NET8 of another key", pair(3, "NET8", Wert_Verschluesseln("sqlite:bde.db", "OTHERKEY")), false, 69,
       R"(\(none\): the NET8 value does not decipher to usable text)", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(config_);
    fs::remove(log_);
    if (c.directory) fs::create_directories(config_);
    if (!c.config.empty()) writeFile(config_, c.config);
    CommandResult r = run(withConfig({"--once"}), c.journal ? std::vector<std::string>{"JOURNAL_STREAM=8:1234"}
                                                            : std::vector<std::string>{});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
    EXPECT_TRUE(logIsExactly(log(), {kFailedLogin})) << c.what << "\n" << log();
    const std::string prefix = c.journal ? "<3>" : "";
    const std::string line = prefix + "bdemorvelt: configuration file " + escapeRegex(config_.string()) +
                             ", database target " + c.stderrPattern + "\n";
    const std::string journal = c.journal ? "<3>dbConnect: fehlerhafter Connect mit der DB \\(-[0-9]+\\)\n" : "";
    EXPECT_TRUE(std::regex_match(r.err, std::regex(journal + line))) << c.what << "\n" << r.err;
    EXPECT_EQ(r.err.find("tiger"), std::string::npos) << c.what;
    EXPECT_EQ(r.err.find("secret"), std::string::npos) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_TRUE(fs::is_empty(ipc_)) << c.what;
  }
  EXPECT_FALSE(fs::exists(work_ / "missing.db"));

  // An SQLite target needs no LOGIN and PASS. Under systemd the error
  // entries reach standard error, the system entries do not.
  fs::remove_all(config_);
  writeConfig("scott", "tiger", "sqlite:bde.db");
  ASSERT_EQ(run(withConfig({"initdb"})).exitCode, 0);
  writeFile(config_, pair(3, "NET8", enciphered("sqlite:bde.db")));
  fs::remove(log_);
  CommandResult r = run(withConfig({"--once"}), {"JOURNAL_STREAM=8:1234"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry, kStarted, kLeaseTaken, kStopped})) << log();
  EXPECT_EQ(r.err, "<3>Bnr_PKeyReadk(): Fehler BnrSatz lesen (1403)\n");
}

TEST_F(WorkerProcessTest, MissingLogDirectoryDropsEntriesAndTheWorkerGoesOn) {
  makeSqliteDatabase(-1);
  fs::remove_all(work_ / "Msg");
  CommandResult r = run(withConfig({"--once"}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(fs::exists(work_ / "Msg"));
}

// Everyone may read the process objects, only the worker's user may write
// them, and nobody else may even open the guard (a lock needs no more than
// that, and would keep the worker from starting).
TEST_F(WorkerProcessTest, ProcessObjectsAreTheWorkersOwnAndEveryoneElseMayOnlyLook) {
  makeSqliteDatabase(3600);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker)) << worker->errors();
  EXPECT_EQ(eventState("StartMorveltEvent"), "1");
  EXPECT_EQ(eventState("StopMorveltEvent"), "1");
  auto mode = [&](const char* name) { return fs::status(ipc_ / name).permissions(); };
  using fs::perms;
  EXPECT_EQ(mode("MORVELT_MTX"), perms::owner_read | perms::owner_write);
  for (const char* event : {"StopMorveltEvent", "StartMorveltEvent", "LeaseMorveltEvent"})
    EXPECT_EQ(mode(event), perms::owner_read | perms::owner_write | perms::group_read | perms::others_read) << event;

  if (geteuid() != 0) {
    std::printf("[ SKIPPED  ] another user's stop and status: the test does not run as root\n");
  } else if (const passwd* other = getpwnam("nobody")) {
    CommandResult stop = run({"stop"}, {}, {}, other->pw_uid);
    EXPECT_EQ(stop.exitCode, 4);
    EXPECT_EQ(stop.err, "bdemorvelt: the worker runs as user root; only that user or root may stop it\n");
    EXPECT_EQ(eventState("StopMorveltEvent"), "1");
    CommandResult status = run({"status", "--json"}, {}, {}, other->pw_uid);
    const nlohmann::json json = nlohmann::json::parse(status.out.empty() ? "null" : status.out, nullptr, false);
    EXPECT_EQ(json.value("worker_running", false), true) << status.out;
    EXPECT_EQ(json.value("worker_pid", 0), worker->pid()) << status.out;
  }

  // Told to stop, a worker ends after its sleep: an hour here.
  CommandResult late = run({"stop", "--wait", "1"});
  EXPECT_EQ(late.exitCode, 5);
  EXPECT_EQ(late.err, "bdemorvelt: the worker still runs after 1 s\n");
  EXPECT_TRUE(worker->running());
  worker->signal(SIGTERM);  // ends the sleep at once
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_TRUE(fs::is_empty(ipc_));
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();
}

// A guard left by another user's killed worker that nobody holds: where
// the directory lets it go, the worker replaces it; where it cannot (a
// sticky directory of someone else, as /dev/shm) the worker says why
// instead of leaving without a word.
TEST_F(WorkerProcessTest, GuardLeftByAnotherUserIsReplacedWhereTheDirectoryAllows) {
  const passwd* other = getpwnam("nobody");
  if (geteuid() != 0 || !other) GTEST_SKIP() << "needs root and the user nobody to act as two users";
  makeSqliteDatabase(5);
  ASSERT_EQ(0, chown(root_.c_str(), other->pw_uid, other->pw_gid));
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_))
    ASSERT_EQ(0, chown(e.path().c_str(), other->pw_uid, other->pw_gid)) << e.path();
  auto leaveRootsGuard = [&] {
    const int fd = ::open((ipc_ / "MORVELT_MTX").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  };

  leaveRootsGuard();  // in nobody's own directory
  CommandResult replaced = run(withConfig({"--once"}), {}, {}, other->pw_uid);
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_EQ(replaced.err, "");
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();
  EXPECT_TRUE(fs::is_empty(ipc_));

  ASSERT_EQ(0, chown(ipc_.c_str(), 0, 0));
  ASSERT_EQ(0, chmod(ipc_.c_str(), 01777));
  leaveRootsGuard();
  CommandResult blocked = run(withConfig({"--once"}), {}, {}, other->pw_uid);
  EXPECT_EQ(blocked.exitCode, 0);
  EXPECT_EQ(blocked.err,
            "bdemorvelt: cannot open the single-instance guard " + (ipc_ / "MORVELT_MTX").string() + ": Permission denied\n");
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();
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
  ASSERT_TRUE(eventually([&] { return eventState("LeaseMorveltEvent") == "1"; }));

  auto second = startWorker();  // would poll for an hour if it got past the guard
  EXPECT_EQ(second->waitForExit(), 0);
  EXPECT_EQ(second->output(), "");
  EXPECT_EQ(second->errors(), "");
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken})) << log();
  EXPECT_TRUE(first->running());
  EXPECT_EQ(eventState("StartMorveltEvent"), "1");  // the first worker's events are untouched

  first->signal(SIGTERM);
  EXPECT_EQ(first->waitForExit(), 0);
}

TEST_F(WorkerProcessTest, StopCommandEndsTheWorkerAfterItsSleepAndWaitsForItsEnd) {
  makeSqliteDatabase(2);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));

  CommandResult stop = run({"stop", "--wait"});
  EXPECT_EQ(stop.exitCode, 0) << stop.err;
  EXPECT_EQ(stop.out, "worker told to stop\nworker ended\n");
  EXPECT_FALSE(worker->running());  // --wait returned after the end
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_TRUE(fs::is_empty(ipc_));
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();

  CommandResult none = run({"stop"});  // nobody left to stop
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "bdemorvelt: no worker is running\n");
}

TEST_F(WorkerProcessTest, GuardIsReleasedWhenTheWorkerIsKilled) {
  makeSqliteDatabase(-1);  // every start logs the missing counter row
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  ASSERT_TRUE(eventually([&] { return eventState("LeaseMorveltEvent") == "1"; }));
  worker->killHard();

  // The killed worker's files remain, but nobody holds the guard.
  EXPECT_TRUE(fs::exists(ipc_ / "MORVELT_MTX"));
  EXPECT_EQ(run({"stop"}).exitCode, 1);
  CommandResult again = run(withConfig({"--once"}));
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry, kStarted, kLeaseTaken, kMissingCounterEntry, kStarted,
                                   kLeaseTaken, kStopped}))
      << log();
}

// The four states of `status`, in words and as JSON.
TEST_F(WorkerProcessTest, StatusTellsWhatRunsAndWhatWaitsAndExitsWithItsState) {
  makeSqliteDatabase(3600);
  writeFile(work_ / "one.txt", "not a telegram\n");
  ASSERT_EQ(run(withConfig({"feed", "one.txt"})).exitCode, 0);
  auto status = [&](const fs::path& ipc = {}) {
    CommandResult json = run(withConfig({"status", "--json"}), {}, ipc);
    nlohmann::json parsed = nlohmann::json::parse(json.out, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << json.out;
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << "one line";
    EXPECT_EQ(json.exitCode, parsed.value("exit_code", -1));
    return parsed;
  };

  CommandResult none = run(withConfig({"status"}));
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(std::regex_match(none.out, std::regex("worker: not running\ndatabase: reachable\nserver: embedded\nlease: free\n"
                                                    "queue: 1 telegram, oldest [0-9]+ s\n"
                                                    "notes: NZS 0, LZS 0, STG 0\n")))
      << none.out;
  nlohmann::json j = status();
  EXPECT_EQ(j["exit_code"], 1);
  EXPECT_EQ(j["worker_running"], false);
  EXPECT_TRUE(j["worker_pid"].is_null());
  EXPECT_EQ(j["database_reachable"], true);
  EXPECT_EQ(j["lease_free"], true);
  EXPECT_EQ(j["queue_depth"], 1);
  EXPECT_GE(j["oldest_telegram_age_seconds"].get<long long>(), 0);
  EXPECT_EQ(j["notes"], nlohmann::json({{"NZS", 0}, {"LZS", 0}, {"STG", 0}}));
  EXPECT_EQ(j["server"], "embedded");

  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  ASSERT_TRUE(eventually([&] { return eventState("LeaseMorveltEvent") == "1" || !worker->running(); }));
  const std::string holder = ".+ pid " + std::to_string(worker->pid());
  CommandResult working = run(withConfig({"status"}));
  EXPECT_EQ(working.exitCode, 0);
  EXPECT_TRUE(std::regex_match(working.out, std::regex("worker: running, holds the lease\ndatabase: reachable\n"
                                                       "server: embedded\nlease: held by " + holder +
                                                       "\nqueue: empty\nnotes: NZS 0, LZS 0, STG 0\n")))
      << working.out;
  j = status();
  EXPECT_EQ(j["exit_code"], 0);
  EXPECT_EQ(j["worker_pid"], worker->pid());
  EXPECT_EQ(j["worker_holds_lease"], true);
  EXPECT_TRUE(std::regex_match(j.value("lease_holder", ""), std::regex(holder))) << j;
  EXPECT_EQ(j["queue_depth"], 0);
  EXPECT_TRUE(j["oldest_telegram_age_seconds"].is_null());

  // A second installation on this machine (its own process objects) on the
  // same database is a standby.
  const fs::path otherIpc = root_ / "ipc2";
  fs::create_directories(otherIpc);
  auto standby = startWorker({}, otherIpc);
  ASSERT_TRUE(eventually([&] { return log().find("Standby: andere Installation bucht") != std::string::npos; }));
  CommandResult waiting = run(withConfig({"status"}), {}, otherIpc);
  EXPECT_EQ(waiting.exitCode, 3);
  EXPECT_EQ(waiting.out.rfind("worker: running, standby\n", 0), 0u) << waiting.out;
  j = status(otherIpc);
  EXPECT_EQ(j["exit_code"], 3);
  EXPECT_EQ(j["worker_pid"], standby->pid());
  EXPECT_EQ(j["worker_holds_lease"], false);
  EXPECT_TRUE(std::regex_match(j.value("lease_holder", ""), std::regex(holder))) << j;
  standby->signal(SIGTERM);
  EXPECT_EQ(standby->waitForExit(), 0);

  const fs::path elsewhere = root_ / "files" / "elsewhere.ini";
  writeFile(elsewhere, "[db];BDE;\n3;NET8;" + Wert_Verschluesseln("sqlite:missing.db", kIniKey) + "\n");
  CommandResult unreachable = run({"status", "--config", elsewhere.string()});
  EXPECT_EQ(unreachable.exitCode, 2);
  EXPECT_NE(unreachable.out.find("database: not reachable"), std::string::npos) << unreachable.out;
  EXPECT_NE(unreachable.err.find(elsewhere.string()), std::string::npos) << unreachable.err;
  j = nlohmann::json::parse(run({"status", "--json", "--config", elsewhere.string()}).out, nullptr, false);
  EXPECT_EQ(j["exit_code"], 2);
  EXPECT_EQ(j["database_reachable"], false);
  EXPECT_TRUE(j["queue_depth"].is_null());
  EXPECT_TRUE(j["notes"]["NZS"].is_null());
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
  EXPECT_TRUE(logIsExactly(log(), {kMissingCounterEntry, kStarted, kLeaseTaken, kStopped})) << log();

  setInterval(service_, server_.user, server_.password, 1);
  fs::remove(log_);
  once = run(withConfig({"--once"}));
  EXPECT_EQ(once.exitCode, 0);
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();
}

TEST_F(WorkerProcessPgTest, WrongPasswordFailsTheLogin) {
  writeConfig(server_.user, server_.password + "-wrong", service_);
  CommandResult once = run(withConfig({"--once"}));
  EXPECT_EQ(once.exitCode, 69);
  EXPECT_TRUE(logIsExactly(log(), {kFailedLogin})) << log();
  EXPECT_EQ(once.err.rfind("bdemorvelt: configuration file " + config_.string() + ", database target " + service_ +
                               ", user " + server_.user + ": login failed (-1017)",
                           0),
            0u)
      << once.err;
  EXPECT_EQ(once.err.find(server_.password + "-wrong"), std::string::npos);
}

TEST_F(WorkerProcessPgTest, StopCommandEndsAWorkerOnPostgres) {
  writeConfig(server_.user, server_.password, service_);
  ASSERT_EQ(run(withConfig({"initdb"})).exitCode, 0);
  setInterval(service_, server_.user, server_.password, 1);
  auto worker = startWorker();
  ASSERT_TRUE(waitUntilAnnounced(*worker));
  EXPECT_EQ(run({"stop"}).exitCode, 0);
  EXPECT_EQ(worker->waitForExit(), 0);
  EXPECT_TRUE(logIsExactly(log(), {kStarted, kLeaseTaken, kStopped})) << log();
}

}  // namespace
