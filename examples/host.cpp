// A host app of a page: it plays one lesson of a course service and prints what the module hands back.
//
//   tumbo-example SERVICE DATA_FOLDER < START_MESSAGE
//
// SERVICE is the scheme and host of the course API, the token host and the behaviour records alike, as the stand-in
// serves them: `tumbo-server` prints its address, and `tumbo-server --message video-small` a start message.
// With a display the lesson is played in a window; without one it runs headless, which a lesson that plays by itself,
// such as a video, takes to its end.

#include <tumbo/tumbo.h>

#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " SERVICE DATA_FOLDER < START_MESSAGE\n";
    return 2;
  }
  const std::string service = argv[1];
  const std::string startMessage{std::istreambuf_iterator<char>(std::cin), {}};

  tumbo::Settings settings;
  // The start message's "severType" picks one of the three: "0" production, "1" test, "2" acceptance.
  settings.production = settings.test = settings.acceptance = {.courseApi = service, .tokenHost = service};
  settings.productionDataHost = settings.testDataHost = service;
  settings.dataFolder = std::filesystem::absolute(argv[2]);
  // Where the package put the art; a host that ships the module gives the folder it copied it to.
  settings.packagedFolder = TUMBO_PACKAGED_DIR;
  try {
    settings.window = tumbo::OpenWindow("Games", settings.screen);
    settings.speaker = true;
  } catch (const std::runtime_error&) {
    // Without a window nobody waits for the frames, so each lasts exactly 1/60 s of the lesson's time.
    settings.virtualClock = true;
  }
  settings.log = [](tumbo::LogLevel level, std::string_view line) {
    if (level == tumbo::LogLevel::Error) std::cerr << line << '\n';
  };

  std::string results;
  tumbo::Callbacks callbacks;
  callbacks.finishVortaGame = [&](const std::string& list) { results = list; };
  try {
    tumbo::Module games(settings, callbacks);
    games.Send("Main", "messageFromApp", startMessage);
    while (!games.finished()) {
      if (settings.window && tumbo::IsClosed(*settings.window)) return 1;
      games.Step();
      if (settings.window) games.RestWhileStill();
    }
  } catch (const std::exception& refused) {
    std::cerr << refused.what() << '\n';
    return 2;
  }
  std::cout << results << '\n';
}
