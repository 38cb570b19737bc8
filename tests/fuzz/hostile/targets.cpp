/*
 * Turns readers of outside data into fuzz targets. Targets() pairs a function that makes starting
 * inputs with one that runs a single input through a reader and returns a description of the harm,
 * or an empty string for none. Harm here is a fault that the engine collected, a token in the log,
 * a path that leaves its folder or a byte count below zero. Each run builds its own Sandbox, whose
 * engine must be alive while the reader works, and drops whatever the reader returns unless a
 * check needs it.
 */
#include "tests/fuzz/hostile/targets.h"

#include "core/host.h"
#include "core/paths.h"
#include "core/zip_wrapper.h"
#include "demo/server/lesson.h"
#include "download/course/course_files.h"
#include "download/loader.h"
#include "download/theme/theme_files.h"
#include "engine/base/strings.h"
#include "engine/graphics/bitmap.h"
#include "engine/io/bundle.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "games/arithmetic/expression.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo::hostile {
namespace {

// An engine whose log and faults can be searched.
struct Sandbox {
  // Making a real one would take most of the time of a target that writes nothing.
  fs::path folder = "/dev/null";
  // Declared before the engine, whose log callback appends here through the captured this, so that
  // the string is there first and outlives it. A Sandbox must therefore stay where it was built.
  std::string log;
  Engine engine{{.virtualClock = true, .dataFolder = folder / "data", .log = [this](LogLevel, std::string_view line) {
                   (log += line) += '\n';
                 }}};

  std::string Faults() const { return Join(engine.faults(), "\n"); }
};

// The second seed holds the exact RefreshToken member that AttackMessage looks for, so its check
// of the log applies from the first run.
std::vector<std::string> MessageSeeds() {
  return {
      demo::Lesson{}.StartMessage(),
      R"({"isSpecialTheme":"4","RefreshToken":"demo-refresh.","obtainStar":"1+2","isPortrait":"1","severType":"2"})"};
}

std::string AttackMessage(const std::string& input) {
  const ScratchFolder folder;
  // A real folder in place of the default one, for a message may lead to writing. It is declared
  // before the sandbox and so outlives the engine.
  Sandbox sandbox{folder.path()};
  Main::Instance().messageFromApp(input);
  sandbox.engine.Step();
  // A token that the fuzzer has moved to another key is a token no more.
  for (const auto& [member, secret] : {std::pair{R"("TestToken":"Bearer demo-access.0.")", "demo-access"},
                                       std::pair{R"("RefreshToken":"demo-refresh.")", "demo-refresh"}}) {
    // The secret must occur exactly once, within its own member. If "demo-refresh" also stood as
    // the value of isPortrait, find and rfind would differ, and a log line showing that other
    // member would not count as a leak.
    const bool onlyThere = Contains(input, member) && input.find(secret) == input.rfind(secret);
    if (onlyThere && Contains(sandbox.log, secret)) return "a token reached the log:\n" + sandbox.log;
  }
  return sandbox.Faults();
}

std::vector<std::string> QuestionSeeds() {
  return {R"({"data":{"version":"1","gameDetailsVOList":[{"id":1,"period":"2","quesType":"1","quesContent":{
    "audio":{"name":"a.mp3","url":"u","size":5},"topic1":{"name":"/t","url":"u"},"choiceList":[{"name":"b.png"},{}],
    "videoList":[{"name":"v.mp4"},{"name":"w.mp4"}],"resource":{"name":"r.zip","url":"u"},
    "personResList":[{"name":"p.zip"}],"awardAnimation":{"localPath":"file:///x"},
    "pageList":[{"characterAnimation":{"name":"c.zip","url":"u"},"connectList":[{}]}]}}]}})"};
}

std::string AttackQuestions(const std::string& input) {
  using namespace download;
  Sandbox sandbox;
  auto reply = ReadReply(input);
  if (!reply) return "";
  auto& questions = reply->data.gameDetailsVOList;
  Manifest manifest(Tools::path("lesson/"));
  // Taken by reference: ThemePackages below gets the same questions, with what ReadContent and the
  // expansions left in them. The expansions all add to one manifest, which is checked as a whole
  // afterwards.
  for (TestDetails& question : questions) {
    ReadContent(question);
    ExpandEveryLevel(question, 0, true, manifest);
    ExpandWholeLesson(question, 1, manifest);
    ExpandFlow3(question, 0, manifest);
    ExpandTheme(question.quesContents, 2, manifest);
  }
  // The key is simply appended to the folder, so a key with enough "../" in it would name a file
  // elsewhere.
  for (const File& file : manifest.files()) {
    if (!IsInside(manifest.folder(), manifest.folder() + file.key)) return "a file leaves its folder: " + file.key;
  }
  for (const Package& package : ThemePackages(questions)) {
    if (!IsInside(sandbox.folder, package.archive)) return "a foreign file is unpacked: " + package.archive;
  }
  return manifest.totalSize() < 0 ? "the sizes overflow" : sandbox.Faults();
}

std::vector<std::string> ZipSeeds() {
  const ScratchFolder folder;
  std::vector<std::string> seeds;
  // One name that stays inside and two that climb out. The last goes through "b/", a folder that
  // the archive itself brings, before it climbs.
  for (const char* name : {"b/c.png", "../evil", "b/../../evil"}) {
    const std::vector<ZipItem> items{{"a.json", std::string(200, 'a')}, {"b/"}, {name, "picture"}};
    if (WriteZip(folder / "seed", items)) seeds.push_back(*ReadFile(folder / "seed"));
  }
  return seeds;
}

std::string AttackZip(const std::string& input) {
  const Sandbox sandbox;
  const ScratchFolder folder;
  (void)ZipWrapper::Unpack(ZipReader::FromBytes(input), folder / "deep/out");
  // The same bytes are tried as a bundle too, and each asset it lists is read for the sake of the
  // reading alone.
  if (const auto bundle = Bundle::FromBytes(input)) {
    for (const std::string& name : bundle->AssetNames()) (void)bundle->ReadAsset(name);
  }
  // The walk starts two levels above the target folder, so that what climbs out is still found:
  // both "../evil" and "b/../../evil" would land at deep/evil.
  for (const auto& written : fs::recursive_directory_iterator(folder.path())) {
    // These two folders are made on the way to the target and are not inside it, so they are
    // exempt.
    const bool onTheWay = written.path() == folder / "deep" || written.path() == folder / "deep/out";
    if (!onTheWay && !IsInside(folder / "deep/out", written)) return "written outside: " + written.path().string();
  }
  return "";
}

// The atlas, a form feed, and the skeleton.
std::vector<std::string> SkeletonSeeds() {
  return {
      "page.png\nsize: 4,4\nfilter: Linear,Linear\npma: true\nbody\nbounds: 0,0,2,3\noffsets: 1,1,4,4\nrotate: 90\n\f"
      R"({"skeleton":{"x":0,"y":0,"width":4,"height":4},
    "bones":[{"name":"root"},{"name":"arm","parent":"root","x":1,"rotation":30,"shearX":2}],
    "slots":[{"name":"a","bone":"root","attachment":"body"},{"name":"b","bone":"arm","color":"ff0000ff"}],
    "skins":[{"name":"default","attachments":{"a":{"body":{"width":4,"height":4}}}}],"events":{"hop":{"int":1}},
    "animations":{"wave":{
      "bones":{"arm":{"rotate":[{"value":0,"curve":[0.1,0,0.2,9]},{"time":0.5,"value":9}],"scale":[{"curve":"stepped"}]}},
      "slots":{"a":{"rgba":[{"color":"00ff00ff"}],"attachment":[{"time":0.2}]}},
      "drawOrder":[{"offsets":[{"slot":"a","offset":1}]}],"events":[{"time":0.1,"name":"hop"}]}}})"};
}

std::string AttackSkeleton(const std::string& input) {
  Sandbox sandbox;
  // Without a form feed, find gives npos and the cut falls at the end: the atlas is then the whole
  // input and the skeleton is empty. "ab\fcd" gives "ab" and "cd".
  const size_t cut = std::min(input.find('\f'), input.size());
  const auto skeleton = ReadSkeleton("s", [&](const std::string& name) -> Result<std::string> {
    if (name == "s.atlas") return input.substr(0, cut);
    if (name == "s.json") return input.substr(std::min(cut + 1, input.size()));
    // Whatever page name the atlas asks for gets a picture of the seed's page size, so a renamed
    // page does not stop the reading.
    return EncodePng(Bitmap(4, 4));
  });
  if (!skeleton) return sandbox.Faults();
  auto& view = SceneRoot().AddChild("Skeleton").Add<SkeletonView>(*skeleton);
  for (int animation = 0; animation < std::ssize((*skeleton)->animations); ++animation) {
    view.Loop(animation);
    // The steps add up to 0, 0.15, 0.45 and 1.45 seconds. The seed's last key is at 0.5, so its
    // animation is seen at the start, between keys and past the end.
    for (const float seconds : {0.f, 0.15f, 0.3f, 1.f}) {
      view.Advance(seconds);
      view.CurrentPose().BoneTransforms(**skeleton);
    }
  }
  return sandbox.Faults();
}

std::vector<std::string> ExpressionSeeds() {
  // The forms differ on purpose: plain for CalculateResult, spaced for ConvertToRPN, with commas
  // for FormulaTokens. The second joins the largest int, a division by zero and an unclosed
  // bracket.
  return {"(3+5)×2", "2147483647÷(0-1)×((7-7)÷0", "( 3 + 5 ) × 2 = 16", "3,*,2,/,-,1"};
}

std::string AttackExpression(const std::string& input) {
  const Sandbox sandbox;
  Tools::CalculateResult(input);
  Tools::ConvertToRPN(input);
  FormulaTokens(input);
  NumbersIn(input);
  return sandbox.Faults();
}

}  // namespace

std::vector<Target> Targets() {
  // Names must differ: tumbo-fuzz keeps the last target whose name matches its argument.
  std::vector<Target> targets{
      {"message", MessageSeeds, AttackMessage},
      {"questions", QuestionSeeds, AttackQuestions},
      {"zip", ZipSeeds, AttackZip},
      {"skeleton", SkeletonSeeds, AttackSkeleton},
      {"expression", ExpressionSeeds, AttackExpression},
  };
  std::ranges::copy(ReplyTargets(), std::back_inserter(targets));
  return targets;
}

}  // namespace tumbo::hostile
