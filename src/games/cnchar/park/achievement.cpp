/*
 * Runs the achievement page: a speaking figure, a strip of month badges, a rolling count of
 * finished characters and a panel of month cards. OnCreate wires the buttons and starts GetABPack,
 * which fills the pictures and clips and starts CreatItems for the strip and GetDetails for the
 * count. The month panel fetches the same bundle for itself. A badge jumps to the level list
 * through Turn, and other buttons cancel a waiting jump with the ClickOtherBtn event and the
 * clickOhterBtn flag.
 */
#include "games/cnchar/park/achievement.h"

#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/graphics/texture.h"
#include "engine/io/bundle.h"
#include "engine/io/store.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "games/cnchar/park/park_rules.h"
#include "ui/theme_adaptation.h"

namespace tumbo {
namespace {

constexpr char kList[] = "ChineseCharacterSelectLevel", kBadgeTemplate[] = "ChineseCharacterAchievement/BadgeItem";
constexpr float kPage = 900, kPageSeconds = 0.25f, kStripBorder = 150;
constexpr Vec2 kFigureAt{-98, 0}, kFigureSize{700, 900};
constexpr float kFigureScale = 0.8f, kGreyPause = 0.5f;
constexpr float kFirstWait = 0.05f, kRollUp = 150, kRollFrom = -150;
constexpr float kWideMasks = 2.3333333f;
// Animation indices of the figure. kChanged is the first of two neighbours, 3 and 4, between which
// GetDetails picks at random.
constexpr int kIdle = 0, kSpeaking = 1, kNothingYet = 2, kChanged = 3;

const char* Name(AudioEnum kind) {
  // Indexed by the enum's value, so the order here must follow AudioEnum. The names are also the
  // keys of audioDic.
  static constexpr const char* kNames[] = {"finishChange", "openAchieve", "openAchieveBut0Finish",
                                           "clickDetailUnopened", "wordsFinishChanged"};
  return kNames[static_cast<int>(kind)];
}

std::string BadgeBundle() {
  const Main& main = Main::Instance();
  return Tools::ABSpinePath(main.versionName, main.themeId, LevelProgress::Instance().currYear) + "badge";
}

// A missing image or an empty sprite changes nothing, so an asset that the bundle lacks leaves the
// old picture in place. With native false the node keeps the size it was laid out with.
void SetSprite(Handle<Image> image, const Sprite& sprite, bool native = true) {
  if (!image || !sprite) return;
  image->SetSprite(sprite);
  if (native) image->SetNativeSize();
}

}  // namespace

// Gives an empty sprite both when the asset is missing and when its bytes are no readable picture.
// SetSprite ignores such a sprite.
Sprite BundleSprite(const Bundle& bundle, std::string_view name, float border) {
  const auto bytes = bundle.ReadAsset(name, {".png", ".jpg"});
  if (!bytes) return {};
  const auto texture = Texture::FromFileBytes(*bytes);
  return texture ? Sprite(*texture, Insets::All(border)) : Sprite();
}

void ChineseCharacterAchievementManager::OnCreate() {
  GetMainInfo();
  returnBtn->onClick.Connect(*this, [this] {
    OtherButton();
    LoadScene(kList);
  });
  allPage = static_cast<int>(main.monthCartoonList.size());
  // Hidden until GetDetails has numbers to put on either side of it.
  slashText->node().SetActive(false);
  preBtn->onClick.Connect(*this, [this] {
    // currPage changes at the start of a slide, so this check already sees the page being moved
    // to.
    if (currPage != 0) StartRoutine(MoveScroll(false));
  });
  nextBtn->onClick.Connect(*this, [this] {
    if (currPage + 1 != allPage) StartRoutine(MoveScroll(true));
  });
  monthDetailsPanel->SetActive(false);
  detailBtn->onClick.Connect(*this, [this] {
    OtherButton();
    monthDetailsPanel->SetActive(true);
  });
  Adapt();
  BindUIEvent({UIEventCode::NetErrorQuit});
  StartRoutine(GetABPack());
}

// Stops the routines as well as the sound, since a running GetDetails would otherwise start the
// next clip or go on with the count.
void ChineseCharacterAchievementManager::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  if (eventCode != UIEventCode::NetErrorQuit) return;
  StopAllRoutines();
  CancelDelayed();
  audioManager.StopClipsWithoutBGM();
}

void ChineseCharacterAchievementManager::Idle() {
  // Before the bundle has come there is no figure to set.
  if (Loaded()) skeletonGraphic->Loop(kIdle);
}

void ChineseCharacterAchievementManager::OtherButton() {
  // The flag holds back a jump that waits in BadgeItem::Turn, and the event below stops the
  // badge's routine itself.
  clickOhterBtn = true;
  Idle();
  audioManager.StopClipsWithoutBGM();
  DispatchUIEvent(UIEventCode::ClickOtherBtn);
}

void ChineseCharacterAchievementManager::Adapt() {
  const float width = Tools::ScreenWidth(), height = Tools::ScreenHeight();
  const ThemeFit fit = AdaptThemeScreen(*canvas, {bg ? &bg->node() : nullptr, gamePanel.get()}, {});
  maskBg->SetRectSize({width, height});
  // Exactly one pair of masks is shown: left and right on screens wider than this ratio, top and
  // bottom on all others.
  const bool wide = width / height > kWideMasks;
  for (const char* side : {"Top", "Bottom"}) maskBg->Find(side)->SetActive(!wide);
  for (const char* side : {"Left", "Right"}) maskBg->Find(side)->SetActive(wide);
  btnparents->SetRectSize(fit.band);
  // Half the height left over beside the reference picture scaled to the screen's width, plus 2
  // units. On a screen 2282 wide and 100 higher than the reference, each band is 52 high.
  const float bandHeight = (height - width / 2282 * Tools::ScreenHeight_Reference) / 2 + 2;
  Node &top = *maskBg->Find("Top"), &bottom = *maskBg->Find("Bottom");
  top.SetRectSize({width, bandHeight});
  top.position.y = -bandHeight / 2;
  bottom.SetRectSize({width, bandHeight});
  bottom.position.y = bandHeight / 2;
  Node& back = returnBtn->node();
  Tools::RectAdapt(back);
  Tools::RectXAdapt(back);
  Tools::RectYAdapt(back);
  if (wide) {
    // Half the width that the scaled panel leaves free: if it covers 2000 of 2600 units, each side
    // mask is 300 wide.
    const float edge = (width - gamePanel->scale.x * Tools::PhoneScreenWidth_Reference) / 2;
    Node &left = *maskBg->Find("Left"), &right = *maskBg->Find("Right");
    left.SetRectSize({edge, height});
    left.position.x = edge / 2;
    right.SetRectSize({edge, height});
    right.position.x = -edge / 2;
  }
}

// Before the bundle has been read there are no entries, and the caller gets an empty list. That
// list is static, so the returned reference stays valid.
const std::vector<ClipRef>& ChineseCharacterAchievementManager::Clips(AudioEnum kind) const {
  static const std::vector<ClipRef> kNone;
  const auto found = audioDic.find(Name(kind));
  return found == audioDic.end() ? kNone : found->second;
}

// Plays one clip of the kind at random and returns its length for the caller to wait out. Without
// clips it returns 0, and the caller goes on with no voice.
float ChineseCharacterAchievementManager::Speak(AudioEnum kind) {
  const auto& clips = Clips(kind);
  if (clips.empty()) return 0;
  const ClipRef& clip = clips[RandomInt(0, static_cast<int>(clips.size()))];
  audioManager.PlayAudio(clip, 1);
  return LengthOf(clip);
}

void ChineseCharacterAchievementManager::HandleAnimationComplete() {
  Log("完成动画");
  skeletonGraphic->Loop(kIdle);
}

void ChineseCharacterAchievementManager::PlayFigure(int animation, bool loop, bool idleAfter) {
  if (!Loaded()) return;
  // A handler left from an earlier one-shot animation would send the new one back to idle when it
  // completes, which would break the speaking loop.
  skeletonGraphic->completed.Disconnect(*this);
  skeletonGraphic->Set(animation, loop);
  if (idleAfter) skeletonGraphic->completed.Connect(*this, [this](const std::string&) { HandleAnimationComplete(); });
}

Routine ChineseCharacterAchievementManager::GetABPack() {
  const std::string location = BadgeBundle();
  Log("成就资源包路径={}", location);
  const auto fetched = co_await HttpRequest::FetchAssetBundle(location);
  if (!fetched) {
    LogError("{}===AB包加载错误:  {}", location, fetched.failure().reason);
    // Without the bundle the page ends here: neither the strip nor the count is started.
    QuitWithError(*this, "资源加载错误002");
    co_return;
  }
  const std::shared_ptr<Bundle> bundle = *fetched;
  Log("ab包加载成功");
  audioManager.StopClipsWithoutBGM();
  StartRoutine(CreatItems());
  SetSprite(allWordsImg, BundleSprite(*bundle, "kuang"));
  SetSprite(returnImg, BundleSprite(*bundle, "back"), false);
  SetSprite(preImg, BundleSprite(*bundle, "biao"));
  SetSprite(nextImg, BundleSprite(*bundle, "biao1"));
  SetSprite(myAchievement, BundleSprite(*bundle, "hui"));
  SetSprite(myBadge, BundleSprite(*bundle, "hui"));
  SetSprite(detailImg, BundleSprite(*bundle, "xiangxi"));
  const std::vector<ClipRef> clips = LoadClips(*bundle);
  // Collects clips in the order of the names given, not in the bundle's order. A name that the
  // bundle lacks is skipped, so a list may be short or empty.
  const auto named = [&clips](std::initializer_list<const char*> names) {
    std::vector<ClipRef> found;
    for (const char* name : names) {
      for (const ClipRef& clip : clips) {
        if (clip->name == name) found.push_back(clip);
      }
    }
    return found;
  };
  audioDic[Name(AudioEnum::finishChange)] = named({"6", "7"});
  audioDic[Name(AudioEnum::openAchieve)] = named({"8", "9", "10"});
  audioDic[Name(AudioEnum::openAchieveBut0Finish)] = named({"11"});
  audioDic[Name(AudioEnum::clickDetailUnopened)] = named({"12"});
  audioDic[Name(AudioEnum::wordsFinishChanged)] = named({"21"});

  auto figure = Builder(*leftRect).With<SkeletonView>("xianshi", {.at = kFigureAt, .size = kFigureSize},
                                                      LoadSkeleton(*bundle, "action_SkeletonData"));
  figure->hitTarget = false;
  figure.node().BringToFront();
  figure.node().scale = Vec2(kFigureScale);
  skeletonGraphic = figure;
  // The skeleton may have failed to load, so the figure is checked even right after it is built.
  if (Loaded()) skeletonGraphic->Loop(kIdle);
  // Comes last because GetDetails speaks from audioDic and moves the figure, which both have to be
  // set up by now.
  StartRoutine(GetDetails());
}

Routine ChineseCharacterAchievementManager::CreatItems() {
  auto& http = HttpRequest::Instance();
  const auto& background = levelProgress.achievementBG;
  http.GetLocalTexture2D(background.localPath, background.size,
                         {*this, [this](const TextureRef& texture) { SetSprite(bg, Sprite(texture)); }});
  const auto& frame = levelProgress.kuang;
  http.GetLocalTexture2D(frame.localPath, frame.size,
                         {*this, [this](const TextureRef& texture) {
                            SetSprite(scrollImg, Sprite(texture, Insets::All(kStripBorder)));
                            SetSprite(viewportImg, Sprite(texture, Insets::All(kStripBorder)), false);
                          }});
  // The badges wait until the strip has its frame picture, which arrives through the callback
  // above.
  co_await Until([this] { return static_cast<bool>(scrollImg->sprite()); });

  std::vector<std::string> months;
  for (const auto& [month, record] : main.monthCartoonList) months.push_back(month);
  // Pages follow the string order of the month keys, independent of the order in which
  // monthCartoonList gives them.
  std::ranges::sort(months);
  int start = 0;
  for (size_t page = 0; page < months.size(); ++page) {
    Node* made = Instantiate(kBadgeTemplate, *content);
    if (!made) continue;
    const auto badge = made->Get<BadgeItem>();
    badges.push_back(badge);
    const std::string& levelMonth = main.monthCartoonList.at(months[page]).levelMonth;
    badge->Init(levelMonth, *this);
    // The strip opens at the month that was chosen last, or at the first page when no month
    // matches.
    if (levelMonth == levelProgress.ChineseCharacter_CurrMonth) start = static_cast<int>(page);
  }
  content->SetRectSize({static_cast<float>(allPage) * kPage, rightScroll->rect().size.y});
  // Moves the strip left by the pages before the start and another half page: page 2 gives -1800 -
  // 450 = -2250.
  content->position.x = -kPage * static_cast<float>(start) - kPage / 2;
  currPage = start;
  ButtonsByPage();
}

void ChineseCharacterAchievementManager::ButtonsByPage() {
  preBtn->interactable = currPage != 0;
  nextBtn->interactable = currPage + 1 < allPage;
}

// Turns one page. It counts as a click on another button, so it silences the voice and cancels a
// waiting badge jump.
Routine ChineseCharacterAchievementManager::MoveScroll(bool right) {
  Idle();
  audioManager.StopClipsWithoutBGM();
  clickOhterBtn = true;
  DispatchUIEvent(UIEventCode::ClickOtherBtn);
  currPage += right ? 1 : -1;
  ButtonsByPage();
  // The arrows take no hits during the slide. The move is relative, so a second one started midway
  // would overlap the first.
  preImg->hitTarget = nextImg->hitTarget = false;
  // Going right pulls the content to the left by one page.
  tween::MoveBy(*content, {right ? -kPage : kPage, 0}, kPageSeconds);
  co_await Seconds(kPageSeconds);
  preImg->hitTarget = nextImg->hitTarget = true;
}

Routine ChineseCharacterAchievementManager::GetDetails() {
  int total = 0;
  for (const auto& [month, record] : main.monthCartoonList) {
    Log("汉字详情月号={}", month);
    const auto& history = levelProgress.CurrMonthList;
    // Only months that are in CurrMonthList and carry month information count towards the total.
    if (std::ranges::find(history, month) == history.end() || record.wordMon.monthInfo.empty()) continue;
    Log("{},已完成{}个汉字,总的{}个汉字", month, record.wordMon.finishedWordCount, record.wordMon.wordCount);
    total += record.wordMon.finishedWordCount;
  }
  // From 100 on the number has three digits, and both texts move right by 100 units, given as a
  // share of the screen width: 0.05 on a width of 2000.
  if (std::to_string(total).size() > 2) {
    const float shift = 100 / Tools::ScreenWidth();
    for (const auto& text : {finishText, allText}) {
      text->node().anchorMin.x += shift;
      text->node().anchorMax.x += shift;
    }
  }
  slashText->node().SetActive(true);
  allText->text = std::to_string(levelProgress.curr_AllWrods);

  // The count last shown is kept per webID, version, theme and year, so a change in one of them
  // starts without a stored value.
  const std::string key = fmt::format("{}_{}_{}_{}_finishWords_Chinese", std::string_view(main.webID), main.version,
                                      std::string_view(main.themeId), levelProgress.currYear);
  const bool stored = Prefs().Has(key);
  // Without a stored value the old count equals the new one, and nothing rolls.
  const int before = stored ? Prefs().GetInt(key) : total;
  // A total that went down has nothing to roll up to: it is shown as it stands.
  if (!stored || before >= total) {
    if (!stored) Log("{}", total == 0 ? "没有缓存.打开成就页但学会为0" : "没有缓存.全年汉字没有变化且不为0");
    if (stored) Log("{}", total == 0 ? "打开成就页但学会为0" : "全年汉字没有变化且不为0");
    finishText->text = std::to_string(total);
    // With nothing finished yet, the figure plays its own animation once and the routine ends
    // without waiting for the voice.
    if (total == 0) {
      Speak(AudioEnum::openAchieveBut0Finish);
      PlayFigure(kNothingYet, false, true);
      Prefs().SetInt(key, total);
      co_return;
    }
    const float length = Speak(AudioEnum::openAchieve);
    PlayFigure(kSpeaking, true, false);
    co_await Seconds(length);
    // A click on a grey badge sets beStop and starts a speaking loop of its own, which going idle
    // here would cut off.
    if (!beStop) Idle();
    Prefs().SetInt(key, total);
    co_return;
  }
  // From here two texts take turns: finishText shows the current number and finish2Text holds the
  // next. With 12 stored and a total of 15, they start as 12 and 13.
  wordnum = before;
  finishText->text = std::to_string(before);
  finish2Text->text = std::to_string(before + 1);
  finish2Text->node().SetActive(true);
  // Runs beside the voice below; neither waits for the other.
  StartRoutine(learnWordTxt(total));
  const float length = Speak(AudioEnum::wordsFinishChanged);
  // The upper bound of RandomInt is excluded, so this plays animation 3 or 4 and then goes idle.
  PlayFigure(kChanged + RandomInt(0, 2), false, true);
  Log("播放数字滚动音效");
  co_await Seconds(length);
  Log("播放数字变化音效");
  Speak(AudioEnum::finishChange);
  // Stored only after the voice has ended. If the routine is stopped earlier, the old count
  // remains and the next visit rolls again.
  Prefs().SetInt(key, total);
}

// Rolls the count up one by one to the target. Each round moves both texts up together, then
// passes the new number to finishText and sends finish2Text back below.
Routine ChineseCharacterAchievementManager::learnWordTxt(int target) {
  co_await Seconds(kFirstWait);
  while (wordnum < target) {
    // The duration is worked out anew each round from how many numbers are still to come.
    const float step = park::AchievementStep(target - wordnum);
    Node &shown = finishText->node(), &next = finish2Text->node();
    tween::MoveY(shown, kRollUp, step).OnComplete(*this, [this] { finishText->node().position.y = 0; });
    co_await tween::MoveY(next, 0, step);
    // finishText returns to height 0 with the number that has just arrived there, so the two texts
    // swap roles without a visible jump.
    finishText->text = finish2Text->text;
    ++wordnum;
    // After the last round this holds one more than the target, which is why the text is hidden
    // once the loop ends.
    finish2Text->text = std::to_string(wordnum + 1);
    next.position = {shown.position.x, kRollFrom};
  }
  finish2Text->node().SetActive(false);
}

void BadgeItem::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::ClickOtherBtn});
  bg->node().Get<Button>()->onClick.Connect(*this, [this] {
    Log("跳转{}月号关卡列表", itemMonth);
    // Cleared before Turn starts, since Turn waits at its end for as long as the flag is set.
    if (chineseCharacterAchievementManager) chineseCharacterAchievementManager->clickOhterBtn = false;
    audioManager.StopClipsWithoutBGM();
    StartRoutine(Turn());
  });
  noObtain->node().SetActive(false);
}

void BadgeItem::Init(std::string monthKey, Handle<ChineseCharacterAchievementManager> manager) {
  itemMonth = std::move(monthKey);
  chineseCharacterAchievementManager = manager;
  Log("徽章月号={}", itemMonth);
  // A month key that gives no number leaves the label as it was, but the badge still looks for its
  // picture.
  if (const auto number = park::MonthNumber(itemMonth)) {
    text->text = std::to_string(*number) + "月";
  } else {
    LogError("格式转换出错,月号信息={}", itemMonth);
  }
  const auto found = main.monthCartoonList.find(itemMonth);
  if (found == main.monthCartoonList.end()) return;
  isGray = !found->second.allFinish;
  const auto& pictures = found->second.badgelist;
  // Entry 0 of badgelist is the picture of a finished month and entry 1 the grey one. If the
  // needed entry is missing, no picture is fetched.
  const size_t index = isGray ? 1 : 0;
  if (index >= pictures.size()) return;
  HttpRequest::Instance().GetLocalTexture2D(pictures[index].localPath, pictures[index].size,
                                            {*this, [this](const TextureRef& texture) { bg->SetSprite(texture); }});
}

void BadgeItem::ExecuteUIEvent(UIEventCode eventCode, const EventData&) {
  if (eventCode != UIEventCode::ClickOtherBtn) return;
  // Drops a jump that Turn is still waiting to make. Turn had switched off the badge's hits, so
  // they have to be restored here.
  StopAllRoutines();
  bg->hitTarget = true;
}

// Jumps to the level list of this month, at once for an earned badge. A grey one first has the
// figure speak: a clip of 3 seconds delays the jump by 3.5.
Routine BadgeItem::Turn() {
  // Set before any waiting, so the month stays chosen even if the jump is cancelled, and the strip
  // opens there next time.
  levelProgress.ChineseCharacter_CurrMonth = itemMonth;
  audioManager.StopClipsWithoutBGM();
  bg->hitTarget = false;
  const auto manager = chineseCharacterAchievementManager;
  if (isGray && manager) {
    manager->beStop = true;
    // Otherwise the end of a one-shot animation still playing would turn the speaking loop below
    // back to idle.
    if (manager->Loaded()) manager->skeletonGraphic->completed.Disconnect(*manager);
    const auto& clips = manager->Clips(AudioEnum::openAchieveBut0Finish);
    const float length = clips.empty() ? 0 : LengthOf(clips.front());
    if (!clips.empty()) audioManager.PlayAudio(clips.front(), 1);
    if (manager->Loaded()) manager->skeletonGraphic->Loop(kSpeaking);
    LogError("点击未获得徽章,等待{}", length);
    co_await Seconds(length);
    manager->Idle();
    co_await Seconds(kGreyPause);
  }
  // Another button pressed meanwhile holds the jump back. The handle is captured by value, and a
  // manager that no longer exists does not block.
  co_await Until([manager] { return !manager || !manager->clickOhterBtn; });
  bg->hitTarget = true;
  LoadScene(kList);
}

void MonthDetailsManager::OnCreate() {
  GetMainInfo();
  close->onClick.Connect(*this, [this] { node().SetActive(false); });
}

void MonthDetailsManager::OnStart() {
  const float width = Tools::ScreenWidth();
  const ThemeFit fit = FitTheme({width, Tools::ScreenHeight()});
  const float panelScale = achievementManager->gamePanel->scale.x;
  // Cancels the panel's scale, so that the size set next is in screen units: a panel at 0.8 gives
  // the mask 1.25. The panel's scale must not be zero.
  mask->scale = Vec2(1 / panelScale);
  mask->SetRectSize({width, Tools::ScreenHeight_Reference * fit.ratio});
  Node& back = close->node();
  Tools::RectAdapt(back);
  Tools::RectXAdapt(back);
  Tools::RectYAdapt(back);
  StartRoutine(GetABPack());
}

Routine MonthDetailsManager::GetABPack() {
  const std::string location = BadgeBundle();
  const auto fetched = co_await HttpRequest::FetchAssetBundle(location);
  if (!fetched) {
    LogError("{}===AB包加载错误:  {}", location, fetched.failure().reason);
    QuitWithError(*this, "资源加载错误002");
    co_return;
  }
  const std::shared_ptr<Bundle> bundle = *fetched;
  audioManager.StopClipsWithoutBGM();
  SetSprite(bg, BundleSprite(*bundle, "detailBG"));
  // These four are kept in members because every card needs them. They have to be read before
  // CreatItems hands them out.
  itemBg = BundleSprite(*bundle, "detailskuang");
  suoSp = BundleSprite(*bundle, "suo");
  star = BundleSprite(*bundle, "xx");
  buke = BundleSprite(*bundle, "buke");
  SetSprite(closeImg, BundleSprite(*bundle, "back"), false);
  CreatItems();
}

void MonthDetailsManager::CreatItems() {
  // Every month of the school year gets a card in this order, whether or not it has any data; Init
  // decides whether it is open.
  for (const int month : park::kSchoolYear) {
    Node* made = Instantiate("ChineseCharacterAchievement/MonthDetailsItem", *content);
    if (!made) continue;
    const auto card = made->Get<MonthDetailsItem>();
    card->Init(month, achievementManager, itemBg, buke, suoSp, star);
    cards.push_back(card);
  }
}

void MonthDetailsItem::OnCreate() {
  GetMainInfo();
  img->hitTarget = true;
  node().GetOrAdd<Button>().onClick.Connect(*this, [this] {
    audioManager.StopClipsWithoutBGM();
    // Read at the time of the click, because Init sets isOpen only after this handler is
    // connected.
    if (isOpen) {
      Log("跳转{}月号关卡列表", month);
      levelProgress.ChineseCharacter_CurrMonth = month;
      LoadScene(kList);
      return;
    }
    if (!achievementManager) return;
    // A locked card stays on the page and only plays the first clip of its kind, if there is one.
    const auto& clips = achievementManager->Clips(AudioEnum::clickDetailUnopened);
    if (!clips.empty()) audioManager.PlayAudio(clips.front(), 1);
  });
}

// Looks for the month's record and shows the card as open with its progress, or as locked if there
// is none. The first matching record decides.
void MonthDetailsItem::Init(int monthNumber, Handle<ChineseCharacterAchievementManager> manager, const Sprite& itemBg,
                            const Sprite& buke, const Sprite& suo, const Sprite& star) {
  achievementManager = manager;
  monthText->text = std::to_string(monthNumber) + "月";
  SetSprite(img, itemBg);
  SetSprite(repairImg, buke);
  SetSprite(lockImg, suo);
  repairImg->node().SetActive(false);
  lockImg->node().SetActive(false);
  const auto& history = levelProgress.CurrMonthList;
  for (const auto& [key, record] : main.monthCartoonList) {
    if (std::ranges::find(history, key) == history.end() || record.wordMon.monthInfo.empty()) continue;
    const auto number = park::MonthNumber(record.wordMon.monthInfo);
    // A record whose month cannot be read is skipped, so it cannot keep a later record from
    // opening the card.
    if (!number) {
      LogError("格式转换出错,月号信息={}", std::string_view(record.wordMon.monthInfo));
      continue;
    }
    if (*number != monthNumber) continue;
    isOpen = true;
    month = record.wordMon.monthInfo;
    const int learned = record.wordMon.finishedWordCount, all = record.wordMon.wordCount;
    wordsText->text = fmt::format("{}/{}", learned, all);
    // A finished month such as 5/5 swaps the repair picture for the star and recolours the count.
    // At 3/5 the picture set above is shown as it is.
    if (learned == all) {
      SetSprite(repairImg, star);
      repairImg->node().SetActive(true);
      wordsText->color = Color::Hex(0x49A437);
    } else if (learned < all) {
      repairImg->node().SetActive(true);
    }
    return;
  }
  // Reached only when no record matched. The lock then takes the place of both the count and the
  // repair picture.
  wordsText->node().SetActive(false);
  repairImg->node().SetActive(false);
  lockImg->node().SetActive(true);
}

}  // namespace tumbo
