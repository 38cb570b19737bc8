/*
 * Runs the character park's home screen, where a player picks a learning month and starts one of
 * its levels. Start-up fills the month list and restores the saved month. Choosing a month with a
 * record ends up in StartSetUp, which stops the previous month's routines and starts
 * monthlyResDload. That loads pictures first, then the lion, the boxes and the medal in turn, and
 * hands over to the progress display and the rules panel. The current month in levelProgress is
 * the shared state that paths, records, reports and level starts read, so it is set before any of
 * them. Level clicks pass the unlock checks before the scene changes.
 */
#include "games/cnchar/park/select_level.h"

#include "assets/load_resources.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/io/bundle.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "util/kiv_numbers.h"

namespace tumbo {
namespace {

constexpr char kNoAdventure[] = "新的冒险即将开始，敬请期待！", kLocked[] = "请先完成前面的关卡哦!";
// kAction names the skeleton asset LoadFigure takes from every bundle. kSetUp is the name
// monthlyResDload runs under, and StartSetUp needs the same name to stop it again.
constexpr char kAction[] = "action_SkeletonData", kSetUp[] = "monthlyResDload";
constexpr float kRuleTextMargin = 10;
// Between the month list and what it stands beside, as a share of its width.
constexpr float kMonthListGap = 0.1f;
// The nearest the month list comes to the screen's left edge.
constexpr float kMonthListMargin = 40;

std::string Now() { return std::to_string(KivTool::TimeStampMilliSecond()); }

// All four parameters are plain strings, so the compiler will not notice two of them swapped; the
// order is element4, element, operaName, label. The time and percentage go out as "0", since the
// record marks a moment and not a span.
void SendRecord(std::string element4, std::string element, std::string operaName, std::string label) {
  UpLoadCRM::CRMRequest({.CRMelement4 = std::move(element4),
                         .CRMoperaName = std::move(operaName),
                         .CRMblockName = "玩具课",
                         .CRMoperaElement = std::move(element),
                         .CRMstartDate = Now(),
                         .CRMendDate = Now(),
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = std::move(label)});
}

}  // namespace

// Only the node named Dropdown::kListName shows the background, so the component does nothing on
// creation anywhere else. Its end hides the background without asking for the name.
void ChineseCharacterdropdown::OnCreate() {
  if (node().name == Dropdown::kListName && bg) bg->node().SetActive(true);
}

void ChineseCharacterdropdown::OnDestroy() {
  if (bg) bg->node().SetActive(false);
  // The end of the list also clears this shared flag, whichever month was picked.
  LevelProgress::Instance().chinesefinshgameAnim = false;
}

std::string ChineseCharacterSelectLevelManager::ReturnfinishCharact(int count) {
  return std::string(UpLoadBILog::WordInterval(count));
}

void ChineseCharacterSelectLevelManager::OnCreate() {
  GetMainInfo();
  AdaptationPhoneAndPad();
  SetTimeScale(1);
}

// Fits the screen once, from OnCreate, before OnStart places the month list against the card and
// the return button. The ratio kept here later scales the rules panel in LoadSource.
void ChineseCharacterSelectLevelManager::AdaptationPhoneAndPad() {
  const ThemeFit fit =
      AdaptThemeScreen(*gameCanvas, {gameparent.get(), &dropdown->node(), btnparents->Find("Levels")}, masks);
  ratio = fit.ratio;
  ratioPhone = Tools::ScreenWidth() / Tools::ScreenHeight();
  btnparents->SetRectSize(fit.band);
  encourageMask->SetRectSize(fit.coverMask);
  Node& back = returnButton->node();
  Tools::RectAdapt(back);
  Tools::RectXAdapt(back);
  Tools::RectYAdapt(back);
}

// The open month list is as wide as its face and narrower than a level card, so it must not lie on a card by half.
// Where the screen leaves room beside the first card it stands there, under the return button if it would touch it.
// Elsewhere a list short enough to open in the sky above that card, its face inside the screen's top margin and clear
// of the return button, stands there; a longer one opens over the card's middle and down to its foot, with its face
// still above the card, and so above the threshold labels.
void ChineseCharacterSelectLevelManager::PlaceMonthList() {
  // Distances are in world units. With a face 200 wide the gap is 20. A card starting at x 300
  // puts the face's centre at 180 and its left edge at 80, which clears the margin of 40, so it
  // stands beside the card. A card starting at 250 would put that edge at 30, and the list goes
  // over the card instead.
  Node& face = dropdown->node();
  const Rect shown = face.worldBounds(), card = btnlevel1->node().worldBounds();
  const Rect back = returnButton->node().worldBounds();
  // The template's height is in the face's local units; this scale turns it into world units for
  // the comparisons below.
  const float gap = shown.size.x * kMonthListGap, scale = shown.size.y / face.rect().size.y;
  const float beside = card.min.x - gap - shown.size.x / 2;
  Vec2 to = shown.center();
  if (beside - shown.size.x / 2 >= kMonthListMargin) {
    to.x = beside;
    if (beside - shown.size.x / 2 < back.max().x + gap) to.y = std::min(to.y, back.min.y - gap - shown.size.y / 2);
  } else {
    to.x = card.center().x;
    const float listHeight = DropTemplate->size.y * scale;
    // The open list hangs below the face, so the face must rise by the list's whole height. With
    // the card's top at 700, a gap of 20, a list of 300 and a face 60 high, the centre comes to
    // 1050 and the top to 1080, which needs a screen at least 1120 high.
    const float aboveCard = card.max().y + gap + listHeight + shown.size.y / 2;
    const Rect raised{Vec2(to.x, aboveCard) - shown.size / 2.f, shown.size};
    // The two rectangles are apart as soon as one lies wholly to one side of the other, so a
    // single true test is enough.
    const bool clearOfBack = raised.max().x < back.min.x || raised.min.x > back.max().x ||
                             raised.min.y > back.max().y || raised.max().y < back.min.y;
    if (raised.max().y <= ScreenSize().y - kMonthListMargin && clearOfBack) {
      to.y = aboveCard;
    } else {
      // The larger value wins: just above the card, or high enough for the list to end at the
      // card's foot. With a card from 200 to 700 and a gap of 20, a list of 300 gives 720 and a
      // list of 600 gives 800. The face's lower edge goes there unless it is already lower.
      const float foot = std::max(card.max().y + gap, card.min.y + listHeight);
      to.y = std::min(to.y, foot + shown.size.y / 2);
    }
  }
  // Moves by the difference between the centres, because the node's own position need not be the
  // centre of its face.
  face.SetWorldPosition(face.worldPosition() + to - shown.center());
}

void ChineseCharacterSelectLevelManager::OnStart() {
  // Removes the word game's bundle folder whenever this screen starts. The error code overload
  // makes a failed check read as false and not throw.
  const std::string bundles = Tools::ABPackOutPutPath("AssetBundle/wordgame/");
  std::error_code ignored;
  if (fs::exists(bundles, ignored)) Tools::DeleteDictory(bundles);
  rayCastMask->SetActive(false);

  // Connected before Inits, which relies on this handler to set up a restored month.
  dropdown->onChange.Connect(*this, [this](int index) { OnValueChanged(index); });
  const Handle<Button> levels[] = {btnlevel1->node().Get<Button>(), btnlevel2->node().Get<Button>(),
                                   btnlevel3->node().Get<Button>()};
  for (int level = 1; level <= 3; ++level) {
    // The level is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    levels[level - 1]->onClick.Connect(*this, [this, level] { LevelClick(level); });
  }
  returnButton->onClick.Connect(*this, [] { DispatchUIEvent(UIEventCode::QuitShowAni); });
  sliderbtn->onClick.Connect(*this, [this] {
    UpLoadBILog::CnwordListAccomplishment(levelProgress.ChineseCharacter_CurrMonth);
    audioManager.StopAllClips();
    LoadScene("ChineseCharacterAchievement_2409");
  });
  // The options must exist before Inits selects one of them.
  AddMonthOption();
  Inits();
}

void ChineseCharacterSelectLevelManager::AddMonthOption() {
  opDic.clear();
  for (const std::string& month : levelProgress.CurrMonthList) opDic.push_back(park::MonthOption(month));
  dropdown->SetOptions(opDic);
  const park::ListSize size = park::OpenListSize(opDic.size());
  // PlaceMonthList reads this height, so it is set before the call at the end.
  DropTemplate->size = {0, size.templateHeight};
  dropdoenbg->node().SetRectSize(size.background);
  // Up to four months share the open list's height, so that no empty band stays under the last; more scroll at the
  // face's own height. The background's extra height rises behind the face, and ends where the list does.
  constexpr size_t kFillingMonths = 4;
  // Three months in a template 240 high get 80 each. The test for an empty list keeps the division
  // from having a zero divisor.
  dropdown->entryHeight =
      opDic.size() <= kFillingMonths && !opDic.empty() ? size.templateHeight / static_cast<float>(opDic.size()) : 0;
  // A background 300 high over a template of 240 is raised by 60, the part that lies behind the
  // face.
  dropdoenbg->node().position.y = size.background.y - size.templateHeight;
  PlaceMonthList();
}

// Restores the month held in levelProgress. If the list no longer has it, the first month takes
// its place and is saved. An empty list selects nothing, but the reports below still go out.
void ChineseCharacterSelectLevelManager::Inits() {
  const std::vector<std::string>& months = levelProgress.CurrMonthList;
  const std::string monthKey = main.webID + main.versionName + main.themeId + "chinesecurrmonth2";
  if (!months.empty()) {
    const auto at = std::ranges::find(months, levelProgress.ChineseCharacter_CurrMonth);
    const int index = at == months.end() ? 0 : static_cast<int>(at - months.begin());
    if (at == months.end()) levelProgress.ChineseCharacter_CurrMonth = months.front();
    Prefs().SetString(monthKey, levelProgress.ChineseCharacter_CurrMonth);
    // The change handler sets a later month up; the first one goes through the same check here.
    if (index > 0) {
      dropdown->SetValue(index);
    } else {
      dropdown->SetValue(0);
      OnValueChanged(0);
    }
  }

  const std::string& shown = levelProgress.ChineseCharacter_CurrMonth;
  // monthlyResDload sets this flag once the lion has loaded, and the same flag limits the lion's
  // greeting sound.
  if (!levelProgress.isloadapp) {
    UpLoadBILog::CnwordListList(shown);
    SendRecord("关卡首页", "关卡列表界面", "36", "浏览汉字乐园列表CRM统计");
  }
  if (levelProgress.chinesefinshgame) {
    // Cleared before the report, so that coming back to this screen does not report the same
    // finished game again.
    levelProgress.chinesefinshgame = false;
    UpLoadBILog::ChineseCharacterNew_finishword(ReturnfinishCharact(levelProgress.finishWords));
  }
  int complete = 0;
  for (const auto& [month, record] : main.monthCartoonList) {
    // Adds one for a finished month that is also in the current list. With three finished records,
    // one of them for a month not listed, the count is 2.
    complete += record.allFinish && std::ranges::find(months, month) != months.end();
  }
  if (complete > 0) UpLoadBILog::ChineseCharacterNew_GetBadgeNums(complete);
}

// Makes the chosen month current and saves it even when it has no record. Such a month shows the
// notice and skips the set-up; its first level can still be started, while LevelClick refuses the
// later ones.
void ChineseCharacterSelectLevelManager::OnValueChanged(int index) {
  audioManager.StopClipsWithoutBGM();
  const std::vector<std::string>& months = levelProgress.CurrMonthList;
  if (index < 0 || index >= std::ssize(months)) return;
  levelProgress.ChineseCharacter_CurrMonth = months[index];
  // The key must match the one built in Inits.
  Prefs().SetString(main.webID + main.versionName + main.themeId + "chinesecurrmonth2", months[index]);
  if (!main.monthCartoonList.contains(months[index])) {
    return DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kNoAdventure));
  }
  StartSetUp();
}

void ChineseCharacterSelectLevelManager::StartSetUp() {
  // The month shown before may still be loading or counting up; only the new one goes on.
  StopRoutine(kSetUp);
  // These are the names the steps were started under; a step started under a new name has to be
  // added here, or it would run on into the next month.
  for (const char* step : {"openbox", "learnWordTxt", "progressmoveSound", "medalsetAnim", "LoadSource"}) {
    StopRoutine(step);
  }
  // A stopped routine runs no further, so whatever it had switched on is put back here.
  issliderrun = issliderrunend = isprogressmovesound = false;
  encourageMask->SetActive(false);
  learnedwordimg->node().SetActive(false);
  Skeleton_medal->node().SetActive(false);
  rayCastMask->SetActive(false);
  StartRoutine(monthlyResDload(), kSetUp);
}

// Returns a pointer into the shared map, or null for a month without a record. Look it up again
// after a co_await and do not keep it, as the current month may have changed.
const model::ChineseCharactermonthCartoon* ChineseCharacterSelectLevelManager::ShownMonth() const {
  const auto found = main.monthCartoonList.find(levelProgress.ChineseCharacter_CurrMonth);
  return found == main.monthCartoonList.end() ? nullptr : &found->second;
}

// Fills both paths on each call: animpath for bundles under spine/Android/, materialpath for plain
// files. "Image/back.png" gives a materialpath ending in monthGamelist/Image/back.png. The helpers
// share these two members, so a path has to be used before the next call overwrites it.
void ChineseCharacterSelectLevelManager::animPath(std::string_view name) {
  const std::string folder = fmt::format("{}/ChineseCharacter/{}/{}/{}/monthGamelist/", Tools::PersistentDataFolder(),
                                         std::string_view(main.versionName), std::string_view(main.themeId),
                                         levelProgress.ChineseCharacter_CurrMonth);
  animpath = "file://" + folder + "spine/Android/" + std::string(name);
  materialpath = "file://" + folder + std::string(name);
}

// The folder must end in a slash, because the file name is appended directly.
void ChineseCharacterSelectLevelManager::PlayMonthSound(std::string_view folder, std::string_view file) {
  animPath(folder);
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(materialpath + std::string(file));
}

void ChineseCharacterSelectLevelManager::LoadMonthPicture(Handle<Image> target, std::string_view file, bool sliced) {
  animPath(file);
  HttpRequest::Instance().GetLocalTexture2D(materialpath,
                                            {*this,
                                             [target, sliced](const TextureRef& texture) {
                                               // The picture may arrive after its target is gone,
                                               // and a missing one leaves the present sprite in
                                               // place.
                                               if (!texture || !target) return;
                                               target->SetSprite(Tools::CreateSprite(texture, true));
                                               if (sliced) target->mode = ImageMode::Sliced;
                                             }},
                                            kPublic);
}

void ChineseCharacterSelectLevelManager::LoadSizedPicture(Handle<Image> target, const FileRecord& file) {
  // A record without a local file leaves the target's picture as it is.
  if (file.localPath.empty()) return;
  HttpRequest::Instance().GetLocalTexture2D(file.localPath, file.size,
                                            {*this, [target](const TextureRef& texture) {
                                               if (target) target->SetSprite(Tools::CreateSprite(texture, true));
                                             }});
}

// The name is taken by value because the coroutine can outlive the caller's argument while it
// waits. A bundle that does not load gives null, which the callers test for.
Task<SkeletonRef> ChineseCharacterSelectLevelManager::LoadFigure(std::string bundle) {
  animPath(bundle);
  const auto loaded = co_await HttpRequest::GetAssetBundle(animpath);
  co_return loaded ? LoadSkeleton(*loaded, kAction) : nullptr;
}

// The pictures are requested without waiting, while the figures are awaited one after another. A
// figure that fails therefore holds back the later ones, the progress display and the rules. The
// record is used before the first wait, so its pointer is not held across one.
Routine ChineseCharacterSelectLevelManager::monthlyResDload() {
  const std::string month = levelProgress.ChineseCharacter_CurrMonth;
  commonKey = main.webID + std::to_string(main.version) + main.themeId + month;
  for (const auto& box : treasurebox) box->node().SetActive(false);
  if (const auto* record = ShownMonth()) {
    LoadSizedPicture(gamebg, record->chineseBackgroundimg);
    LoadSizedPicture(btnlevel1, record->levelCartoon);
  }
  LoadMonthPicture(returnBtn, "Image/back.png");
  LoadMonthPicture(Dropdownimg, "Image/months.png");
  LoadMonthPicture(dropdoenbg, "Image/monthkuang.png", true);
  LoadMonthPicture(sliderbg, "Image/progressbg.png");
  LoadMonthPicture(sliderfill, "Image/progress.png");
  if (main.monthCartoonlevel2List.contains(month)) LoadSizedPicture(btnlevel2, main.monthCartoonlevel2List.at(month));
  if (main.monthCartoonlevel3List.contains(month)) LoadSizedPicture(btnlevel3, main.monthCartoonlevel3List.at(month));

  Skeleton_lion->node().SetActive(false);
  // Drops the previous month's figure before the wait, so that it is not kept while the new one
  // loads.
  Skeleton_lion->SetData(nullptr);
  SkeletonRef lion;
  // A figure that cannot be had leaves the month waiting here; the buttons still work.
  while (!(lion = co_await LoadFigure("progresslionAnim/spine.progresslionanim"))) co_await Until([] { return false; });
  Skeleton_lion->SetData(lion);
  Skeleton_lion->hitTarget = false;
  Skeleton_lion->Loop("idle");
  if (!levelProgress.isloadapp) {
    levelProgress.isloadapp = true;
    PlayMonthSound("Sounds/", "lionidle.mp3");
  }

  for (const auto& box : treasurebox) box->SetData(nullptr);
  SkeletonRef boxes;
  while (!(boxes = co_await LoadFigure("progressboxAnim/spine.progressboxanim"))) co_await Until([] { return false; });
  // The four boxes share one skeleton and differ only in their animation: the third one loops
  // "idle3".
  for (int n = 1; n <= 4; ++n) {
    SkeletonView& box = *treasurebox[n - 1];
    box.SetData(boxes);
    box.hitTarget = false;
    box.Loop(fmt::format("idle{}", n));
  }
  Skeleton_medal->SetData(nullptr);
  SkeletonRef medal;
  while (!(medal = co_await LoadFigure("progressmedalanim/spine.progressmedalanim"))) {
    co_await Until([] { return false; });
  }
  Skeleton_medal->SetData(medal);
  Skeleton_medal->hitTarget = false;
  // ProgressSetUp runs only when all the figures are in place, and its result decides whether the
  // rules panel is loaded. The routine's name lets StartSetUp stop it.
  if (ProgressSetUp()) StartRoutine(LoadSource(), "LoadSource");
}

Routine ChineseCharacterSelectLevelManager::LoadSource() {
  LoadMonthPicture(ruledescriptionImg, "Image/courses.png");
  const LoadResources& art = LoadResources::ins();
  co_await Loaded(art.ExitPanel);
  ruledescriptionBg->SetSprite(art.ExitPanel);
  co_await Loaded(art.Close);
  rulecloseImg->SetSprite(art.Close);
  ruledescriptionBg->node().scale = Vec2(ratio);
  ruletext->text = levelProgress.chinesecopyright;
  ruletext->node().position = {};
  // Measured after the text is set, as the height follows from it: a preferred height of 500 gives
  // a box of 510.
  ruletext->node().SetRectSize({ruletext->node().rect().size.x, ruletext->PreferredSize().y + kRuleTextMargin});
  // This routine runs again for each month set up. Without the flag every change of month would
  // connect the buttons once more, and one click would play its sound several times.
  if (rulesBound) co_return;
  rulesBound = true;
  ruledescription->onClick.Connect(*this, [this] {
    ruledescriptionBg->node().SetActive(true);
    ruleMask->SetActive(true);
    audioManager.PlayAudio(SoundEnum::ClickAudio, false, 1);
  });
  ruleclose->onClick.Connect(*this, [this] {
    ruledescriptionBg->node().SetActive(false);
    ruleMask->SetActive(false);
    audioManager.PlayAudio(SoundEnum::ClickAudio, false, 1);
  });
}

// The bound on the theme list also protects StartLevel, which reads entry level - 1 with at().
void ChineseCharacterSelectLevelManager::LevelClick(int level) {
  const std::vector<std::string>& themes = levelProgress.ChineseCharacter_themeIdlist;
  if (level < 1 || level > std::ssize(themes)) return;
  // The first level always starts; the later ones depend on the month's record, and a month without one opens none.
  if (level > 1 && !ShownMonth()) return;
  if (level == 1) return StartLevel(1, true, 2);
  lockLevel(level);
}

// Needs a month with a record, which LevelClick has checked. The stage counts only when
// directUnlock is "1": at stage 2, level 2 starts and level 3 shows the notice. With another value
// the level starts at once, without the first-play report, and levelProgress.lockLevel stays as it
// was.
void ChineseCharacterSelectLevelManager::lockLevel(int level) {
  const auto* record = ShownMonth();
  if (record->directUnlock != "1") return StartLevel(level, false, std::nullopt);
  if (record->stage < level) return DispatchUIEvent(UIEventCode::ShowErrorWindow, std::string(kLocked));
  StartLevel(level, true, 3);
}

void ChineseCharacterSelectLevelManager::StartLevel(int level, bool firstPlayCheck, std::optional<int> unlocks) {
  // Only an accepted start changes what the word game will read.
  levelProgress.ChineseCharacter_themeId = levelProgress.ChineseCharacter_themeIdlist.at(level - 1);
  if (firstPlayCheck) OnclickLevelBI();
  if (unlocks) levelProgress.lockLevel = *unlocks;
  // Stays on while the scene changes; OnStart and StartSetUp switch it off again.
  rayCastMask->SetActive(true);
  main.download = 1;
  audioManager.StopAllClips();
  UpLoadBILog::CnwordListLevelStart(std::to_string(level), levelProgress.ChineseCharacter_CurrMonth);
  level == 1 ? SendRecord("关卡", "关卡1", "3", "点击汉字乐园关卡1CRM统计")
             : SendRecord("关卡", fmt::format("关卡{}", level), "3", "点击汉字乐园关卡CRM统计");
  LoadScene("LoadScene");
}

// Reports a first play unless the saved date equals chinesetoday, then saves the date in either
// case. The key holds no month or level, so a start in one month also counts for the other months
// of the theme.
void ChineseCharacterSelectLevelManager::OnclickLevelBI() {
  const std::string key = main.webID + main.versionName + main.themeId + "chinesesystime";
  const bool sameDay = Prefs().Has(key) && Prefs().GetString(key) == levelProgress.chinesetoday;
  if (!sameDay) UpLoadBILog::CnwordListFirstPlay(levelProgress.ChineseCharacter_CurrMonth);
  Prefs().SetString(key, Tools::GetSystemDate());
}

}  // namespace tumbo
