/*
 * Serves file picking in two ways: it lists folders itself, filtered by extension, and it runs
 * zenity or kdialog when one of them is on PATH. The static methods share one process-wide Config.
 * A dialog is a child process watched by its own worker thread, which blocks on the output and
 * then posts the answer to a main-thread queue, where the callback runs. The mutex guards just the
 * list of workers; filters, exclusions and links are used without it, so calls that touch them
 * belong on one thread.
 */
#include "platform/services/file_picker.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/audio/main_thread_queue.hpp"
#include "platform/log/log.hpp"

extern char** environ;

namespace platform {
namespace fs = std::filesystem;
namespace {

struct Config {
  std::vector<PickerFilter> filters;
  int defaultFilter = 0;
  std::vector<std::string> excluded;
  std::vector<PickerLink> links;
  bool systemDialogs = true;
  std::mutex mutex;
  std::vector<std::thread> workers;
  // A dialog still open when the game ends is left to the desktop.
  ~Config() {
    // Destroying a thread that is still joinable would end the process through std::terminate.
    // After JoinAll the list is empty.
    for (std::thread& t : workers) t.detach();
  }
};

Config& State() {
  static Config config;
  return config;
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, so bytes above 127 pass through unsigned char
  // first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The program's full path when it is on PATH.
std::optional<std::string> OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string all(path);
  std::size_t start = 0;
  while (start <= all.size()) {
    // After the last colon find returns npos, which min turns into the end of the string.
    // "/bin:/usr/bin" gives the ranges 0-4 and 5-13; start then becomes 14, past the size of 13,
    // and the loop ends.
    const std::size_t end = std::min(all.find(':', start), all.size());
    const fs::path candidate = fs::path(all.substr(start, end - start)) / program;
    // An empty entry, which a shell reads as the current directory, is passed over.
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// Runs the dialog with its arguments (no shell) and reads what it prints; nothing when it was
// cancelled or failed.
std::optional<std::string> RunDialog(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and the child drops the read end it
  // has no use for.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must stay unchanged until the spawn; the list
  // has to end with a null.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so args[0] has to be the full path that OnPath found.
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The parent's write end had to be closed first, or read would never report the end of the
  // output. Reading also stops once 64 KiB are gathered.
  std::string text;
  if (spawned == 0) {
    char buffer[1024];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 && text.size() < 64 * 1024) text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Both dialog programs exit with a non-zero status when the user cancels, so that case ends
  // here, as does a child killed by a signal.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

void FilePicker::SetFilters(std::vector<PickerFilter> filters, bool includeAllFiles) {
  // An empty extension list lets every extension through in List.
  if (includeAllFiles) filters.push_back({"All files", {}});
  // Extensions are stored as given but compared with a lower-cased file extension that includes
  // its dot, so they must look like ".mp3".
  State().filters = std::move(filters);
  // The old index might lie outside the new list. SetDefaultFilter therefore has to be called
  // after SetFilters.
  State().defaultFilter = 0;
}

void FilePicker::SetDefaultFilter(const std::string& extension) {
  Config& c = State();
  // An extension found in no filter leaves the first filter as the default.
  c.defaultFilter = 0;
  for (std::size_t i = 0; i < c.filters.size(); ++i) {
    const auto& ext = c.filters[i].extensions;
    if (std::find(ext.begin(), ext.end(), Lower(extension)) != ext.end()) {
      c.defaultFilter = static_cast<int>(i);
      return;
    }
  }
}

void FilePicker::SetExcludedExtensions(std::vector<std::string> extensions) {
  for (std::string& e : extensions) e = Lower(e);
  State().excluded = std::move(extensions);
}

void FilePicker::AddQuickLink(const std::string& name, const std::string& path) { State().links.push_back({name, path}); }

// Leaves the system dialog switch and the running workers as they are.
void FilePicker::Reset() {
  Config& c = State();
  c.filters.clear();
  c.defaultFilter = 0;
  c.excluded.clear();
  c.links.clear();
}

const std::vector<PickerFilter>& FilePicker::filters() { return State().filters; }

// The pointer leads into the shared list, so it holds until the next SetFilters or Reset.
const PickerFilter* FilePicker::defaultFilter() {
  const Config& c = State();
  if (c.filters.empty()) return nullptr;
  return &c.filters[static_cast<std::size_t>(c.defaultFilter)];
}

// With no variable set, a HOME of "/home/u" gives "/home/u/Music"; without HOME the path is empty.
// The folder is not checked for existence.
fs::path FilePicker::MusicFolder() {
  if (const char* dir = std::getenv("XDG_MUSIC_DIR"); dir && *dir) return dir;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Music";
  return {};
}

fs::path FilePicker::PicturesFolder() {
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
  return {};
}

std::vector<PickerLink> FilePicker::QuickLinks() {
  std::vector<PickerLink> links;
  std::error_code error;
  for (const PickerLink& link : State().links) {
    // Checked on each call, so a link whose folder appears later shows up then.
    if (fs::is_directory(link.path, error)) links.push_back(link);
  }
  if (const char* home = std::getenv("HOME"); home && *home) links.push_back({"Home", home});
  links.push_back({"Music", MusicFolder().string()});
  return links;
}

std::vector<PickerEntry> FilePicker::List(const fs::path& folder) {
  std::vector<PickerEntry> folders, files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  // A folder that cannot be opened looks the same to the caller as an empty one.
  if (error) return {};
  const PickerFilter* filter = defaultFilter();
  const Config& c = State();
  for (; it != fs::directory_iterator(); it.increment(error)) {
    // A failure part-way keeps the entries gathered so far.
    if (error) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // A separate error object keeps one entry of unreadable type from ending the loop; such an
    // entry is treated as a file.
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      folders.push_back({name, it->path(), true});
      continue;
    }
    const std::string ext = Lower(it->path().extension().string());
    // Exclusions come before the filter, so they hold even under "All files".
    if (std::find(c.excluded.begin(), c.excluded.end(), ext) != c.excluded.end()) continue;
    if (filter && !filter->extensions.empty() &&
        std::find(filter->extensions.begin(), filter->extensions.end(), ext) == filter->extensions.end())
      continue;
    files.push_back({name, it->path(), false});
  }
  // Compares bytes, so capitals sort first: "Zoo" comes before "alpha".
  const auto byName = [](const PickerEntry& a, const PickerEntry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

void FilePicker::UseSystemDialogs(bool use) { State().systemDialogs = use; }

namespace {

// Runs a dialog on a worker; its answer reaches `done` on the main thread.
void RunOnWorker(std::vector<std::string> args, FilePicker::Picked done, MainThreadQueue* queue);

}  // namespace

// False means that no dialog was started and `done` will not be called. After true, the answer
// arrives later through the queue, empty if the user cancelled.
bool FilePicker::PickFolderWithSystemDialog(const std::string& start, Picked done, MainThreadQueue* queue) {
  if (!State().systemDialogs) return false;
  std::vector<std::string> args;
  const std::string from = start.empty() ? MusicFolder().string() : start;
  if (const auto zenity = OnPath("zenity")) {
    // The trailing slash makes zenity start inside the folder instead of selecting it by name in
    // its parent.
    args = {*zenity, "--file-selection", "--directory", "--title=Music folder", "--filename=" + from + "/"};
  } else if (const auto kdialog = OnPath("kdialog")) {
    args = {*kdialog, "--getexistingdirectory", from, "--title", "Music folder"};
  } else {
    return false;
  }
  RunOnWorker(std::move(args), std::move(done), queue);
  return true;
}

bool FilePicker::PickPictureWithSystemDialog(const std::string& start, const std::string& title, Picked done,
                                             MainThreadQueue* queue) {
  if (!State().systemDialogs) return false;
  std::vector<std::string> args;
  const std::string from = start.empty() ? PicturesFolder().string() : start;
  if (const auto zenity = OnPath("zenity")) {
    args = {*zenity, "--file-selection", "--title=" + title, "--filename=" + from + "/",
            "--file-filter=PNG pictures | *.png *.PNG"};
  } else if (const auto kdialog = OnPath("kdialog")) {
    args = {*kdialog, "--getopenfilename", from, "*.png *.PNG|PNG pictures", "--title", title};
  } else {
    return false;
  }
  RunOnWorker(std::move(args), std::move(done), queue);
  return true;
}

namespace {

void RunOnWorker(std::vector<std::string> args, FilePicker::Picked done, MainThreadQueue* queue) {
  // The worker holds this plain pointer until the dialog closes, so a queue passed by the caller
  // has to live that long.
  MainThreadQueue* q = queue ? queue : &MainThreadQueue::Main();
  std::lock_guard lock(State().mutex);
  // The lambda is mutable so that `done` can be moved on into the posted task.
  State().workers.emplace_back([args = std::move(args), q, done = std::move(done)]() mutable {
    std::optional<std::string> picked = RunDialog(args);
    q->Post([done = std::move(done), picked] {
      if (done) done(picked);
    });
  });
}

}  // namespace

// Waits for dialogs that are still open. On return their answers have been posted, but callbacks
// run when the queue is processed.
void FilePicker::JoinAll() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(State().mutex);
    // Taking the list out under the lock and joining without it keeps a long wait from blocking
    // RunOnWorker.
    workers.swap(State().workers);
  }
  for (std::thread& t : workers) t.join();
}

}  // namespace platform
