#include "core/paths.h"
#include "download/course/course_files.h"
#include "download/course/course_loaders.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"

namespace tumbo {

using namespace download;

Routine NetWorkLoad::Load() {
  Reply reply = co_await Request();
  if (!reply) co_return;
  ResData& data = reply->data;
  main.version = ParseInt(data.version).value_or(0);
  if (!ReadQuestions(data, data.gameDetailsVOList)) co_return;

  Order order{
      .manifest = Manifest(Tools::path("")), .width = Width::AllAtOnce, .texts = {.counted = "下载资源题目数量:  "}};
  for (int index = 0; TestDetails & question : data.gameDetailsVOList) {
    ExpandWholeLesson(question, index++, order.manifest);
    std::ranges::move(PackagesOf(question.quesContents, kWholeLessonPackages, BundleFolder(index)),
                      std::back_inserter(order.packages));
  }
  // A file name from the reply that leads out of the download folder would write wherever it points.
  if (!order.manifest.isSafe()) co_return ErrorQuit(kBadData);
  if (!PassesGate(data, data.gameDetailsVOList)) co_return;
  AdoptQuestions(data, data.gameDetailsVOList);

  const bool sameVersion = co_await CompareVersion(data.version);
  order.retryOnArrival = sameVersion;
  order.questionList = sameVersion ? SavedQuestionList() : Lazily(*std::move(reply));
  // Also a package that does not unpack: it is deleted, or its right size would keep the broken file for every later
  // start, and the game would open without its animations.
  if (!co_await Job(std::move(order)).Run()) co_return ErrorQuit("文件损坏057");
  StartTiming("1");
  SetTimeScale(1);
  LoadScene(FirstScene());
}

void NetWorkLoad::ReportCommonFailure(CommonFailure failure) {
  if (failure == CommonFailure::Request) DispatchUIEvent(UIEventCode::ShowErrorText, "文件下载失败");
}

}  // namespace tumbo
