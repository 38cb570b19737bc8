/*
 * Fetches the package of common resources in three steps: ask where it is, save the archive,
 * unpack it. Each step starts the next one, and the stated size travels between them in
 * commonResourceSize. Success is recorded only after the size matches and the archive unpacks;
 * failures go through ReportCommonFailure, which a loader may override.
 */
#include "core/paths.h"
#include "core/requests.h"
#include "core/zip_wrapper.h"
#include "download/course/course_loader.h"

namespace tumbo::download {

Routine CourseLoader::CommonResDownloadRequest(std::string url) {
  co_await WaitForToken();
  const HttpReply answer = co_await Send(WithHeaders(Headers::Authorised, {.url = url}));
  if (answer.ok()) {
    const auto reply = ReadReply(answer.body);
    // The context field is a text that holds JSON itself, so it is parsed a second time.
    const auto package = ReadJson<model::ResContext>(reply ? reply->data.context : "", JsonReader::General);
    if (!package) co_return ReportCommonFailure(CommonFailure::Request);
    // Set before the download starts, which uses it as the size limit and for the final
    // comparison.
    commonResourceSize = package->size;
    const std::string archive = Tools::DownloadDataPath(Defines::CommonDownload) + "/common_res.zip";
    co_return co_await CommonResDownload(package->url, archive);
  }

  ReportCommonFailure(CommonFailure::Request);
  LogError("公共资源下载接口接收错误: {}", answer.error);
  // The first failure sees 0 and may go on after a 401; a second sees 1 and stops, so the request
  // repeats once at most.
  if (retryTimes++ > 0 || answer.status != 401) co_return;
  Log("公共资源下载接口,刷新Token");
  if (!co_await RefreshToken()) co_return;
  Log("公共资源下载接口,二次请求");
  co_await CommonResDownloadRequest(url);
}

Routine CourseLoader::CommonResDownload(std::string url, std::string downloadPath) {
  // A negative size becomes 0 before the cast; as an unsigned number, -1 would turn into an
  // enormous limit.
  const HttpReply answer = co_await Send(WithHeaders(
      Headers::Authorised, {.url = url,
                            .saveTo = downloadPath,
                            .largestFile = static_cast<uint64_t>(std::max<int64_t>(commonResourceSize, 0))}));
  if (!answer.ok()) {
    LogError("公共资源下载错误: {}", answer.error);
    co_return ReportCommonFailure(CommonFailure::Download);
  }
  // No value means no file at all. An empty file has the value 0 and fails the check below, even
  // when the stated size is 0 too.
  const auto size = FileSize(downloadPath);
  if (!size) {
    LogError("无压缩文件");
    co_return ReportCommonFailure(CommonFailure::NoArchive);
  }
  // A package that does not unpack is no success either: the games would look for its files in vain.
  commonDownloadSucceed =
      *size > 0 && std::cmp_equal(*size, commonResourceSize) && co_await CommonResUnZip(downloadPath);
  if (commonDownloadSucceed) co_return;
  Log("公共资源下载失败");
  ReportCommonFailure(CommonFailure::WrongSize);
}

Task<bool> CourseLoader::CommonResUnZip(std::string path) {
  // Unpacking runs on a worker, with its own copy of the path, and puts the files in the archive's
  // folder.
  const Result<> unpacked =
      co_await OnWorker([path] { return ZipWrapper::Unpack(ZipReader::Open(path), fs::path(path).parent_path()); });
  if (!unpacked) LogError("解压错误: {}", unpacked.failure().reason);
  co_return static_cast<bool>(unpacked);
}

void CourseLoader::ReportCommonFailure(CommonFailure failure) {
  switch (failure) {
    case CommonFailure::Request:
      return ErrorQuit("文件下载失败");
    case CommonFailure::Download:
      return ErrorQuit("公共资源下载错误062");
    case CommonFailure::WrongSize:
      return ErrorQuit("公共资源下载失败063");
    case CommonFailure::NoArchive:
      return ErrorQuit("压缩文件未找到");
  }
}

}  // namespace tumbo::download
