#include "games/cnword/cnword_list.h"

#include <filesystem>

#include "assets/load_resources.h"
#include "core/cn_data.h"
#include "core/defines.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/audio/clip.h"
#include "engine/base/strings.h"
#include "engine/graphics/text.h"
#include "engine/input/input.h"
#include "engine/io/bundle.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "games/cnword/park_rules.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/exit_panel.h"
#include "util/kiv_numbers.h"

namespace tumbo {
namespace {

// Dates are packed as yyyymmdd. This one stands in when the first theme has no reply or its date
// does not parse, and it reads as the same 7月1日 that SetText shows on a first visit.
constexpr int kNoDate = 20220701;
constexpr float kPopSeconds = 1, kBarDelay = 1, kDateDelay = 1, kTypeSeconds = 2, kBarStep = 0.5f;
constexpr float kCupFlight = 1, kCupShrink = 0.1f, kCupPicture = 300, kDim = 80 / 255.f;
constexpr float kHandDrop = 50, kHandBlink = 0.7f, kCleanDelay = 0.2f;

// Ties a cup number from cnword::Unlock to its store flag, its clip and its report code through
// member pointers, so that AudioPlay treats the three cups in one path. There is no entry for 0,
// so a total below bronze finds nothing and announces nothing.
struct CupBand {
  int cup;
  std::string (cnword::ParkKeys::*flag)() const;
  ClipRef CNWordListMain::* clip;
  const char* event;
};

constexpr CupBand kBands[] = {
    {1, &cnword::ParkKeys::Bronze, &CNWordListMain::BronzeAudio, "1"},
    {2, &cnword::ParkKeys::Silver, &CNWordListMain::SilverAudio, "2"},
    {3, &cnword::ParkKeys::Gold, &CNWordListMain::GoldAudio, "3"},
};

// An empty result makes the upload forms leave the field out, and makes First fall back to
// kNoDate.
std::optional<int> Decimal(const std::string& text) { return ParseInt(text); }

// Start and end are both read at the moment of the call and the duration is "0": these records
// mark a single view or click, not a span of time.
UpLoadCRM::Record ListRecord(std::string element4, std::string operaName, std::string element, std::string behaviour) {
  return {.CRMelement4 = std::move(element4),
          .CRMoperaName = std::move(operaName),
          .CRMblockName = "玩具课",
          .CRMoperaElement = std::move(element),
          .CRMstartDate = std::to_string(KivTool::TimeStampMilliSecond()),
          .CRMendDate = std::to_string(KivTool::TimeStampMilliSecond()),
          .CRMoperaTime = "0",
          .CRMoperaPercentage = "0",
          .CRMBehavior = std::move(behaviour)};
}

}  // namespace

// Reads the park data at the time of the call, so the version and the theme list must be filled in
// before OnStart asks for the keys. An empty theme list is allowed for and does not reach front().
cnword::ParkKeys CNWLocal::Keys() const {
  const CNData& park = CNData::Instance();
  return {.webID = main.webID,
          .version = park.CNWversion,
          .firstTheme = park.CNWthemeId.empty() ? "" : park.CNWthemeId.front()};
}

void CNWordListMain::OnCreate() {
  GetMainInfo();
  ReturnWindow->SetActive(true);
  main.currentScene = SceneIndex::CNWordList;
  // BG is scaled by this ratio along with the other parts, so its rect is divided by it further
  // down. At a ratio of 0.5 a 1000 pixel wide screen needs a rect of 2000 units, which is drawn
  // 1000 wide again; rounding up leaves no gap at the edge.
  const float ratio = cnword::Ratio(Tools::ScreenWidth(), Tools::ScreenHeight());
  for (Handle<Node> part : {SafeArea, Calendar, Handle<Node>(ReturnButton->node()), BG, GuideHand, Window})
    part->scale = Vec2(ratio);
  // The month's picture covers the screen and no more: what stood beyond its edges went up to the GPU all the same,
  // most of a 3000 pixel wide picture's room.
  BG->SetRectSize(glm::ceil(Vec2(Tools::ScreenWidth(), Tools::ScreenHeight()) / ratio));
  // Made empty at the scene's root. AudioPlay puts the cup's picture in it and then hangs it under
  // the cup's skeleton.
  CartoonTrophy = SceneRoot().AddChild("CartoonTrophy");
  SetTimeScale(1);
  StartRoutine(LoadSource());
}

// Waits for one piece of art after another, so the list fills in piece by piece and a late piece
// holds back those after it. The two star sprites come last, and StarDynamics waits for them.
Routine CNWordListMain::LoadSource() {
  auto& art = LoadResources::ins();
  // The list's art comes with the preload set that the type of the theme's first question chooses. A type that
  // chooses none would leave the list blank for ever: the data dialog leads out instead.
  if (!co_await art.WillLoad(&PreloadedArt::Level_Background)) {
    LogError("汉字乐园的资源不会加载 quesType={}", main.curr_quesType);
    co_return QuitWithError(*this, "网络数据异常");
  }
  co_await Loaded(art.Level_Background);
  for (Handle<Button> button : LevelButton) button->node().Get<Image>()->SetSprite(art.Level_Background);
  co_await Loaded(art.wordBack);
  ReturnButton->node().Get<Image>()->SetSprite(art.wordBack);
  co_await Loaded(art.Calendar);
  Calendar->Get<Image>()->SetSprite(art.Calendar);
  co_await Loaded(art.LevelButtonYellow, art.LevelButtonGray);
  // The count of open levels. With 2, levels 0 and 1 get the yellow face and take presses, while
  // level 2 stays gray and dead.
  const int open = CNData::Instance().UnlockLevel;
  for (int level = 0; level < EverydayLNum; ++level) {
    ButtonImage[level]->SetSprite(level < open ? art.LevelButtonYellow : art.LevelButtonGray);
    LevelButton[level]->interactable = level < open;
  }
  co_await Loaded(art.CDButton);
  CDButton->node().Get<Image>()->SetSprite(art.CDButton);
  co_await Loaded(art.popup);
  Window->Get<Image>()->SetSprite(art.popup);
  co_await Loaded(art.CloseButton);
  CloseButton->node().Get<Image>()->SetSprite(art.CloseButton);
  co_await Loaded(art.Bronzemedal, art.Silvermedal, art.Goldmedal);
  TrophyImage[0]->SetSprite(art.Bronzemedal);
  TrophyImage[1]->SetSprite(art.Silvermedal);
  TrophyImage[2]->SetSprite(art.Goldmedal);
  co_await Loaded(art.achievement_Bg);
  SterVfx->SetSprite(art.achievement_Bg);
  co_await Loaded(art.achievement_Icon);
  label->SetSprite(art.achievement_Icon);
  co_await Loaded(art.ProgressBar);
  SliderBackground->SetSprite(art.ProgressBar);
  SliderFill->Get<Image>()->SetSprite(art.ProgressBar);
  co_await Loaded(art.SolidStar);
  StarSlider->Get<Image>()->SetSprite(art.SolidStar);
  co_await Loaded(art.StarGray);
  // Kept as a member instead of being set on an image here, because StarDynamics picks gray or
  // yellow for each star. It waits until both sprites are there.
  StarGray = art.StarGray;
  co_await Loaded(art.StarYellow);
  StarYellow = art.StarYellow;
}

// Null when the level lies beyond the theme list or its theme has no reply; callers check for it.
// The pointer leads into the ThemeReplies map, so use it at once and don't keep it while that map
// may change. The level must not be negative.
const GameJsonModel* CNWordListMain::Reply(int level) const {
  const auto& themes = CNData::Instance().CNWthemeId;
  if (level >= std::ssize(themes)) return nullptr;
  const auto& replies = Get<ThemeReplies>().model;
  const auto found = replies.find(themes[level]);
  return found == replies.end() ? nullptr : &found->second;
}

// First has to run before everything else here except the keys: the pictures, the bar, the
// question slices, the voices and the cup report all use the date or the totals it sets.
void CNWordListMain::OnStart() {
  keys = CNWLocal::Instance() ? CNWLocal::Instance()->Keys() : cnword::ParkKeys{};
  First();
  SwitchImage();
  StartRoutine(StarDynamics());
  const std::string bundles = Tools::ABPackOutPutPath("AssetBundle/wordgame/");
  // The error_code form makes a path that can't be examined count as absent instead of throwing.
  if (std::error_code ignored; std::filesystem::exists(bundles, ignored)) Tools::DeleteDictory(bundles);
  if (!main.isThemeGameDownloadFixed) StartRoutine(DestroyFile());

  for (int level = 0; level < EverydayLNum; ++level) {
    // The loop counts levels from 0, but StartLevel takes them from 1, as the reports and
    // leveltopicindex do.
    LevelButton[level]->onClick.Connect(*this, [this, level] { StartLevel(level + 1); });
  }
  AchievementButton->onClick.Connect(*this, [this] {
    // Switched off at the first press, since Achievement may wait for a clip before it leaves and
    // a second press would start it again.
    AchievementButton->interactable = false;
    StartRoutine(Achievement());
    UpLoadBILog::CnwordListAccomplishment();
  });
  CDButton->onClick.Connect(*this, [this] { CD(); });
  CloseButton->onClick.Connect(*this, [this] { Close(); });
  ReturnButton->onClick.Connect(*this, [this] { Return(); });
  // Adds three stars to this scene's total and replays the bar and the voices, so a cup can be
  // reached without playing. The scene builder creates this button hidden.
  TestDateButton->onClick.Connect(*this, [this] {
    StarTotal += 3;
    StartRoutine(StarDynamics());
    StartRoutine(AudioPlay(), "AudioPlay");
  });

  audioManager.BGMPlay(BackgroundAudio);
  // Must be read before AudioPlay is started below, since that routine stores today's date under
  // this very key.
  const bool firstVisit = !Prefs().Has(keys.OldDate());
  cnword::GenerateQuestions(keys, counts, date);
  if (firstVisit) Log("第一次进入");
  StartRoutine(SetText());
  StartRoutine(AudioPlay(), "AudioPlay");
  // Reported each time the list opens with the total in a cup's band, not just when the cup is
  // new.
  if (const int cup = cnword::Unlock(StarTotal); cup != 0) StartRoutine(UploadCup(cup));

  CNData& park = CNData::Instance();
  // The flag lives in the shared park data, not in this scene, so coming back to the list does not
  // report the view again while it stays set.
  if (park.BIstats == 0) {
    UpLoadBILog::CnwordListList("");
    park.BIstats = 1;
    UpLoadCRM::CRMRequest(ListRecord("关卡首页", "36", "关卡列表界面", "浏览汉字乐园列表CRM统计"));
  }
}

// Fills the scene's figures from the park data and the replies. Missing themes, maps or replies
// turn into zeros and kNoDate, so the list still opens when data is lacking.
void CNWordListMain::First() {
  CNData& park = CNData::Instance();
  for (int level = 0; level < EverydayLNum; ++level) {
    const GameJsonModel* reply = Reply(level);
    const std::string theme = level < std::ssize(park.CNWthemeId) ? park.CNWthemeId[level] : "";
    const auto stars = park.LevelStarNumber.find(theme);
    const auto questions = park.LevelQuestionNumber.find(theme);
    // The list has three stars a level, whatever the server says.
    StarNumber[level] = std::clamp(stars == park.LevelStarNumber.end() ? 0 : stars->second, 0, EverydayLNum);
    counts[level] = {.questions = questions == park.LevelQuestionNumber.end() ? 0 : questions->second,
                     .perDay = reply ? reply->data.content.quantity : 0,
                     .perLevel = reply ? reply->data.content.levelQuantity : 0};
  }
  // The month's stars, today's date and the open stage are taken from the first theme's reply
  // alone; the other replies give only their own question amounts.
  const GameJsonModel* first = Reply(0);
  StarTotal = cnword::MonthStars(first ? first->data.starsMonth : 0);
  date = (first ? Decimal(first->data.today) : std::nullopt).value_or(kNoDate);
  // For 20220701 the division gives 2022, then 701 / 100 gives 7, and the last two digits give 1.
  year = date / 10000;
  month = date % 10000 / 100;
  day = date % 100;
  park.UnlockLevel = cnword::OpenLevels(first ? first->data.stage : 0);
  park.UnlockCup = cnword::Unlock(StarTotal);
}

// Without a stored path for the key the image keeps what it shows. A path without a known size is
// still fetched, with 0 passed as its size. The image is handed over as the request's owner along
// with the callback that sets its sprite.
void CNWordListMain::ShowPicture(Handle<Image> image, const std::string& key) const {
  const CNData& park = CNData::Instance();
  const auto url = park.downloadedPath.find(key);
  const auto size = park.downloadSize.find(key);
  if (url == park.downloadedPath.end()) return;
  HttpRequest::Instance().GetLocalTexture2D(
      url->second, size == park.downloadSize.end() ? 0 : size->second,
      {*image, [image](const TextureRef& texture) { image->SetSprite(Tools::CreateSprite(texture, true)); }});
}

void CNWordListMain::SwitchImage() {
  const CNData& park = CNData::Instance();
  // The month's background is keyed by year and month: 20220701 / 100 gives "202207".
  const std::string month = std::to_string(date / 100);
  if (park.downloadedPath.contains(month)) {
    ShowPicture(BGImage, month);
  } else {
    Log("未找到本月的背景图片{}", month);
  }
  for (int level = 0; level < EverydayLNum && level < std::ssize(park.CNWthemeId); ++level) {
    const std::string key = "cartoon" + park.CNWthemeId[level];
    if (park.downloadedPath.contains(key)) {
      ShowPicture(LevelImage[level], key);
    } else {
      Log("未找到关卡{}图片cartoon{}", level + 1, park.CNWthemeId[level]);
    }
  }
  // Uses the total stored at the last visit, not today's, so the button keeps the earlier cup
  // until AudioPlay has announced a new one and swaps the picture.
  const float old = Prefs().Has(keys.OldStarTotal()) ? Prefs().GetFloat(keys.OldStarTotal()) : 0;
  const std::string trophy = cnword::TrophyPicture(cnword::Unlock(old));
  if (park.downloadedPath.contains(trophy)) {
    ShowPicture(AchievementButton->node().Get<Image>(), trophy);
  } else {
    Log("未找到本月的奖杯图片{}", trophy);
  }
}

// Sets the stars of each level, then moves the month's bar from the stored total to the present
// one. Both compare with the store and write the new value back, so an unchanged list stands still
// on the next visit.
Routine CNWordListMain::StarDynamics() {
  co_await Until([this] { return StarGray && StarYellow; });
  for (int level = 0; level < EverydayLNum; ++level) {
    const std::string oldKey = keys.OldStarNumber(level);
    if (!Prefs().Has(oldKey)) Prefs().SetInt(oldKey, 0);
    // True for any difference, a drop included. If 1 was stored and there are 3 now, all three
    // yellow stars pop up from nothing, the one shown before among them.
    const bool rose = Prefs().GetInt(oldKey) != StarNumber[level];
    for (int star = 0; star < EverydayLNum; ++star) {
      const Handle<Image> image = StarImage[level][star];
      const bool earned = star < StarNumber[level];
      image->SetSprite(earned ? StarYellow : StarGray);
      if (earned && rose) {
        image->node().scale = Vec2(0);
        tween::Scale(image->node(), 1, kPopSeconds).Ease(Ease::Linear);
      }
    }
    Prefs().SetInt(oldKey, StarNumber[level]);
  }

  const std::string totalKey = keys.OldStarTotal();
  // With nothing stored yet the present total counts as the old one, so the bar appears filled at
  // once instead of running up from zero.
  if (!Prefs().Has(totalKey)) Prefs().SetFloat(totalKey, StarTotal);
  const float old = Prefs().GetFloat(totalKey);
  if (old != StarTotal) {
    // The bar first rests at the old share for a second, so that the player sees where the run
    // starts. The star at its tip appears only for this run.
    Slider->SetValue(old / cnword::kGoldStars);
    co_await Seconds(kBarDelay);
    StarSlider->SetActive(true);
  }
  // At zero the fill is hidden altogether, and the star with it, since it is the fill's child.
  if (StarTotal <= 0) {
    SliderFill->SetActive(false);
    Prefs().SetFloat(totalKey, StarTotal);
    StarSlider->SetActive(false);
    co_return;
  }
  // The total fell below the stored one: the bar drops to it at once, because the loop below only
  // counts upward and would never set it.
  if (old > StarTotal) {
    Slider->SetValue(StarTotal / cnword::kGoldStars);
    Prefs().SetFloat(totalKey, StarTotal);
    StarSlider->SetActive(false);
    co_return;
  }
  // Steps are tenths of a star. From 2 to 4 stars they run from 20 to 40, 0.05 seconds each, so
  // about half a second a star. When nothing changed, start and end are equal: the body runs once,
  // without a wait, and just sets the bar.
  for (float step = old * Starsmooth; step <= StarTotal * Starsmooth; step += 1) {
    Slider->SetValue(step / (cnword::kGoldStars * Starsmooth));
    if (old != StarTotal) co_await Seconds(kBarStep / Starsmooth);
  }
  // Written only when the run is over, so a run cut short starts again from the old total on the
  // next visit.
  Prefs().SetFloat(totalKey, StarTotal);
  StarSlider->SetActive(false);
}

// Shows the date of the last visit for a second and then types today's over it. If both are the
// same day, the text simply stays.
Routine CNWordListMain::SetText() {
  const GameJsonModel* first = Reply(0);
  const std::string copyright = first ? std::string(first->data.copyright) : "";
  if (copyright.empty()) {
    CDButton->node().SetActive(false);
  } else {
    CopyrightText->text = copyright;
  }
  if (Prefs().Has(keys.OldDate())) {
    // Taken before the wait below, because AudioPlay stores today's date meanwhile; read
    // afterwards, it would equal today and the new date would not be typed. For the same reason
    // OnStart starts this routine ahead of AudioPlay.
    const int old = Prefs().GetInt(keys.OldDate());
    DateText->text = fmt::format("{}月{}日", old % 10000 / 100, old % 100);
    co_await Seconds(kDateDelay);
    if (date == old) co_return;
  } else {
    DateText->text = "7月1日";
    co_await Seconds(kDateDelay);
  }
  DateText->text.clear();
  tween::Type(DateText, fmt::format("{}月{}日", month, day), kTypeSeconds).Ease(Ease::Linear);
}

// Silences other voices but not the music, plays the clip and returns after its length has passed.
// The result is always true and carries no news. Stopping the routine that awaits this ends the
// wait, not the sound, so those who stop "AudioPlay" stop the clips as well.
Task<bool> CNWordListMain::Say(ClipRef clip) {
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(clip);
  co_await Seconds(LengthOf(clip));
  co_return true;
}

// Plays the announcements one after another: a cup not yet announced, the hand on the trophy
// button, then the greeting for a new day or a first visit. Each waits for the one before it, so
// stopping the routine drops the rest.
Routine CNWordListMain::AudioPlay() {
  const std::string cartoonPath = Tools::SpinePath("letterlist/baowu/");
  const int band = cnword::Unlock(StarTotal);
  const auto* cup = std::ranges::find(kBands, band, &CupBand::cup);
  const CNData& park = CNData::Instance();
  if (cup != std::end(kBands)) {
    const std::string flag = (keys.*cup->flag)();
    if (!Prefs().Has(flag)) Prefs().SetInt(flag, 0);
    // The flag is stored for each cup, so every cup is shown once for its key. A jump straight to
    // silver announces silver alone.
    if (Prefs().GetInt(flag) == 0) {
      CNWCupAnimF->SetActive(true);
      const std::shared_ptr<Bundle> bundle =
          co_await HttpRequest::GetAssetBundle(cartoonPath + std::string(CNWLocal::ABname));
      const std::string picture = cnword::TrophyPicture(band);
      if (bundle) {
        auto view = Builder(*CNWCupAnimF).With<SkeletonView>(std::string(CNWLocal::CartoonName));
        view->SetData(LoadSkeleton(*bundle, std::string(CNWLocal::CartoonName)));
        view->hitTarget = false;
        view->FitToBounds();
        CNWCupAnim = *view;
        if (park.downloadedPath.contains(picture)) {
          auto image = Builder(*CartoonTrophy).Image("trophy", {.size = Vec2(kCupPicture)}, {.mode = ImageMode::Fit});
          ShowPicture(image, picture);
        } else {
          Log("未找到本月的奖杯图片{}", picture);
        }
        // Hung under the skeleton, the picture shrinks and flies along with it. The position is
        // cleared after the move so that the picture sits at its new parent's origin.
        CartoonTrophy->SetParent(view->node());
        CartoonTrophy->position = {};
        view->Loop(std::string(CNWLocal::CartooncLipsName));
        // The overlay is not among the parts that OnCreate scales, so the cup gets the screen
        // ratio here.
        view->node().scale = Vec2(cnword::Ratio(Tools::ScreenWidth(), Tools::ScreenHeight()));
      } else {
        // Without its animation the cup is still announced.
        LogError("奖杯动画不存在");
      }
      // Stored after the bundle has been waited for but before the clip: leaving during the load
      // shows the cup next time, leaving during the clip does not.
      Prefs().SetInt(flag, 1);
      UpLoadBILog::CnwordListTrophy(cup->event);
      co_await Say(this->*cup->clip);
      // Empty when the bundle did not arrive; then there is nothing to fly and the overlay just
      // closes after the clip.
      if (CNWCupAnim) {
        // The dimming goes clear, so the list can be seen while the cup flies to the trophy
        // button. Its colour is put back once the overlay is hidden, ready for the next cup.
        CNWCupAnimF->Get<Image>()->color.a = 0;
        tween::Scale(CNWCupAnim->node(), kCupShrink, kCupFlight).Ease(Ease::Linear);
        tween::MoveWorld(CNWCupAnim->node(), AchievementButton->node().worldPosition(), kCupFlight).Ease(Ease::Linear);
        co_await Seconds(kCupFlight);
      }
      CNWCupAnimF->SetActive(false);
      CNWCupAnimF->Get<Image>()->color = Color(0, 0, 0, kDim);
    }
  }
  // Only now, with the cup landed, does the button take the picture of the present band.
  const std::string trophy = cnword::TrophyPicture(band);
  if (park.downloadedPath.contains(trophy)) {
    ShowPicture(AchievementButton->node().Get<Image>(), trophy);
  } else {
    Log("未找到本月的奖杯图片{}", trophy);
  }
  // Points at the trophy button with the bronze cup only. A player who first gets here with a
  // higher cup hears the same clip on pressing the button instead; the shared key keeps it to one
  // of the two.
  if (!Prefs().Has(keys.ACMPmentTutorials()) && band == 1) {
    GuideHandShow(AchievementButton->node());
    Prefs().SetInt(keys.ACMPmentTutorials(), 1);
    co_await Say(ACMPmentTutorialsAudio);
  }
  // Three cases: today is already stored, so nothing is said; another day is stored, so the update
  // prompt plays; no day is stored, so the hand points at the first level with its guide. The date
  // is stored before the clip, so a cut clip is not repeated.
  if (Prefs().Has(keys.OldDate())) {
    if (date == Prefs().GetInt(keys.OldDate())) co_return;
    StoreDate();
    co_await Say(UpdatePromptsAudio);
  } else {
    GuideHandShow(LevelButton[0]->node());
    StoreDate();
    co_await Say(LevelTutorialsAudio);
  }
}

// Setting HandShow arms OnUpdate, which takes the hand away at the next press.
void CNWordListMain::GuideHandShow(Handle<Node> target) {
  HandShow = 1;
  GuideHand->SetActive(true);
  // The drop follows the hand's own scale: at 0.8 the hand sits 40 units below the target's
  // position instead of 50.
  GuideHand->SetWorldPosition(target->worldPosition() - Vec2(0, kHandDrop * GuideHand->scale.y));
  // The hand lies over the button it points at, so it must let presses through to it.
  GuideHandImage->hitTarget = false;
  GuideHandImage->color.a = 0;
  // One blink is 0.7 seconds in and 0.7 out, repeated without end; hiding the hand is what takes
  // it off the screen.
  tween::Sequence(*GuideHandImage)
      .Append(tween::Fade(GuideHandImage, 1, kHandBlink))
      .Append(tween::Fade(GuideHandImage, 0, kHandBlink))
      .Loops(-1);
}

// The first press anywhere while the hand shows ends the guide. The date is stored here because
// the trophy guide comes before AudioPlay's own date step, which the stop would otherwise skip.
void CNWordListMain::OnUpdate() {
  if (!Get<Input>().pointerWentDown() || HandShow != 1) return;
  StopRoutine("AudioPlay");
  StoreDate();
  audioManager.StopClipsWithoutBGM();
  GuideHand->SetActive(false);
  HandShow = 0;
}

// Marks today as seen: on the next opening that day SetText types nothing and AudioPlay gives no
// greeting.
void CNWordListMain::StoreDate() { Prefs().SetInt(keys.OldDate(), date); }

// Takes the level counted from 1 and uses the index from 0 for arrays and draws. Everything the
// next scene reads is put into the shared data before Request asks for the scene change.
void CNWordListMain::StartLevel(int level) {
  const int index = level - 1;
  LevelButton[index]->interactable = false;
  // Starting a level reports the next one as unlocked: level 1 sends stage 2, level 2 sends stage
  // 3, and the last level sends nothing.
  if (level < EverydayLNum) StartRoutine(UploadLevel(level + 1));
  CNData& park = CNData::Instance();
  park.ThirdGameData = cnword::DrawLevel(keys, index, counts[index], date);
  const GameJsonModel* reply = Reply(index);
  park.LevelKey = reply ? std::string(reply->data.content.cartoon.Key) : "";
  Log("LevelKey{}========{}", level, park.LevelKey);
  if (level < EverydayLNum) Log("第{}关解锁", level + 1);
  if (level != 2) {
    for (const int question : park.ThirdGameData) Log("{}---{}", level, question);
  }
  // A level without a theme leaves the theme id as it was.
  main.themeId = index < std::ssize(park.CNWthemeId) ? park.CNWthemeId[index] : main.themeId;
  park.leveltopicindex = level;
  Request();

  const std::string label = std::to_string(level);
  UpLoadBILog::CnwordListLevelStart(label, "");
  // The store holds the date of the last such report, so the first level counts as a first play
  // once for each date.
  if (level == 1 && Prefs().GetInt(keys.BIdate()) != date) {
    UpLoadBILog::CnwordListFirstPlay("");
    Prefs().SetInt(keys.BIdate(), date);
  }
  UpLoadCRM::CRMRequest(ListRecord("关卡", "3", "关卡" + label, "点击汉字乐园关卡" + label + "CRM统计"));
}

// Leaves for the loading scene, which the trophy page is reached through too. This way sets
// main.download, while Achievement sets JumpAchievement.
void CNWordListMain::Request() {
  StopRoutine("AudioPlay");
  StoreDate();
  audioManager.StopAllClips();
  audioManager.PlayAudio(ButtonAudio);
  main.download = 1;
  LoadScene("LoadScene");
}

// Started without a routine name, so stopping "AudioPlay" does not end this routine itself. If the
// trophy guide has not been heard yet, the scene change waits for the clip, with the mask up
// against presses in the meantime.
Routine CNWordListMain::Achievement() {
  CNData::Instance().JumpAchievement = 1;
  StopRoutine("AudioPlay");
  StoreDate();
  audioManager.StopAllClips();
  audioManager.PlayAudio(ButtonAudio);
  if (!Prefs().Has(keys.ACMPmentTutorials())) {
    Prefs().SetInt(keys.ACMPmentTutorials(), 1);
    Mask->SetActive(true);
    co_await Say(ACMPmentTutorialsAudio);
    Mask->SetActive(false);
  }
  LoadScene("LoadScene");
}

// Opening the window gives up the remaining guides for this visit, as Close does not start them
// again. The music plays on.
void CNWordListMain::CD() {
  StopRoutine("AudioPlay");
  StoreDate();
  Information->SetActive(true);
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(ButtonAudio);
}

void CNWordListMain::Close() {
  Information->SetActive(false);
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(ButtonAudio);
}

void CNWordListMain::Return() {
  StoreDate();
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(ButtonAudio);
  // The panel is instantiated by BuildWordListScene; without one, the press only makes its sound.
  if (const auto panel = ExitPanel::Instance()) panel->ReturnApp("0");
}

// Path and form are taken by value so that they live in the routine and can be sent a second time.
// With the count at 0, a 401 refreshes the token, posts again and leaves the count at 1, after
// which a further 401 is accepted as it is. A first post that is not refused raises the count too.
Routine CNWordListMain::PostWithRetry(std::string path, Pairs form, int* retried) {
  const auto post = [&] { return Send(WithHeaders(Headers::FormPost, FormPost(Defines::BaseUrl() + path, form))); };
  const HttpReply reply = co_await post();
  if (reply.status == 401 && *retried == 0) {
    // Only a renewed token earns the second try, and only that try counts: a refresh that fails leaves the report
    // untried for this visit.
    if (!co_await RefreshToken()) co_return;
    co_await post();
  }
  ++*retried;
}

Routine CNWordListMain::UploadLevel(int UnlockLevel) {
  Pairs form;
  const CNData& park = CNData::Instance();
  // A version or theme that is no number is left out of the form rather than sent as 0.
  if (const auto version = Decimal(park.CNWversion)) form.emplace_back("version", std::to_string(*version));
  if (const auto theme = Decimal(keys.firstTheme)) form.emplace_back("themeId", std::to_string(*theme));
  form.emplace_back("stage", std::to_string(UnlockLevel));
  co_await PostWithRetry(Defines::CNWUploadStage, std::move(form), &CNWLretryLevel);
}

Routine CNWordListMain::UploadCup(int UnlockCup) {
  Pairs form;
  const CNData& park = CNData::Instance();
  // Held in variables here because the log line needs them as well; it prints 0 for a value that
  // the form leaves out.
  const auto version = Decimal(park.CNWversion);
  const auto theme = Decimal(keys.firstTheme);
  if (version) form.emplace_back("version", std::to_string(*version));
  if (theme) form.emplace_back("themeId", std::to_string(*theme));
  form.emplace_back("trophy", std::to_string(UnlockCup));
  form.emplace_back("monthInfo", main.courseMonth);
  Log("汉字游戏奖杯上报参数____version=={}____themeId=={}____trophy=={}____monthInfo=={}", version.value_or(0),
      theme.value_or(0), UnlockCup, main.courseMonth);
  co_await PostWithRetry(Defines::CNWUploadCupV2, std::move(form), &CNWLretryCup);
}

// Clears the unpacked bundles and the downloads shortly after the list opens. OnStart skips this
// when isThemeGameDownloadFixed is set. Folders that don't exist are passed over.
Routine CNWordListMain::DestroyFile() {
  co_await Seconds(kCleanDelay);
  Log("清理缓存,清理解压文件");
  const std::pair<std::string, const char*> folders[] = {
      {Tools::ABPackOutPutPath("AssetBundle/wordgame/"), "清理persistentDataPath下AssetBundle"},
      {Tools::path("wordgame/"), "清理persistentDataPath下Download"},
  };
  for (const auto& [folder, log] : folders) {
    if (std::error_code ignored; !std::filesystem::exists(folder, ignored)) continue;
    Tools::DeleteDictory(folder);
    Log("{}", log);
  }
}

namespace {

constexpr Vec2 kDesign{2284, 1284};
constexpr Vec2 kCard{540, 640}, kCartoon{420, 420}, kFace{420, 120}, kStar{96, 96};
constexpr float kCardGap = 640, kCardY = 60, kStarsY = -355, kStarGap = 120;
constexpr Vec2 kBar{1400, 44};
constexpr float kBarY = -500;
constexpr Color kInk = Color::Hex(0x7a4a1e);

ClipRef ListClip(std::string_view name) { return PackagedClip(fmt::format("CNWordList/{}", name)); }

}  // namespace

// Builds the node tree and hands its parts to CNWordListMain. CNWLocal goes on the same canvas
// because OnStart takes the store keys from its instance. Positions are in design units around the
// parent's centre unless an anchor says otherwise.
void BuildWordListScene(Builder scene) {
  const auto canvas = scene.Canvas("Canvas");
  Tools::CanvasAdapt(canvas.node());
  canvas.Add<CNWLocal>();
  auto& list = canvas.Add<CNWordListMain>();
  const auto bg = canvas.Image("BG", {.size = kDesign}, {.blank = Color::Hex(0xfff3d6), .mode = ImageMode::Cover});
  list.BG = bg;
  list.BGImage = *bg;
  const auto safe = canvas.Child("SafeArea", {.size = kDesign});
  // One node plays two parts: OnCreate switches it on as ReturnWindow and scales it as SafeArea.
  list.SafeArea = safe;
  list.ReturnWindow = safe;
  for (int level = 0; level < CNWordListMain::EverydayLNum; ++level) {
    // Gives -640, 0 and 640. With cards 540 wide, 100 units stay free between neighbours.
    const float x = (level - 1) * kCardGap;
    const auto card = safe.Button(fmt::format("LevelButton{}", level + 1), {.at = {x, kCardY}, .size = kCard},
                                  {.mode = ImageMode::Sliced});
    list.LevelButton[level] = *card;
    list.LevelImage[level] = card.Image("LevelImage", {.at = {0, 60}, .size = kCartoon}, {.mode = ImageMode::Fit});
    list.ButtonImage[level] = card.Image("ButtonImage", {.at = {0, -230}, .size = kFace}, {.mode = ImageMode::Sliced});
    for (int star = 0; star < CNWordListMain::EverydayLNum; ++star) {
      // The stars are children of the safe area, not of the card, so the card's x has to be added
      // to their own offset.
      list.StarImage[level][star] =
          safe.Image(fmt::format("Star{}_{}", level, star), {.at = {x + (star - 1) * kStarGap, kStarsY}, .size = kStar},
                     {.mode = ImageMode::Fit});
    }
  }
  auto slider =
      safe.Slider("Slider", {.at = {0, kBarY}, .size = kBar}, {.mode = ImageMode::Sliced}, {.mode = ImageMode::Sliced});
  list.Slider = *slider;
  list.SliderBackground = slider.node().Get<Image>();
  // The track shares the fill's picture, paled, so that the stars still to come show as track.
  list.SliderBackground->color = Color(1, 1, 1, 0.35f);
  list.SliderFill = slider->fill;
  // Anchored to the right end of the fill, so it travels with the bar's tip without being moved.
  // StarDynamics shows it during a run.
  const auto knob =
      Builder(*slider->fill)
          .Image("StarSlider", {.anchor = Anchor::Right, .size = {110, 110}, .hidden = true}, {.mode = ImageMode::Fit});
  list.StarSlider = knob.node();
  for (int cup = 0; cup < CNWordListMain::EverydayLNum; ++cup) {
    // Each cup stands where the fill reaches it: its stars as a share of the gold cup's. Gold has
    // share 1 and so stands at 1400, the bar's right end.
    const float share =
        std::array{cnword::kBronzeStars, cnword::kSilverStars, cnword::kGoldStars}[cup] / cnword::kGoldStars;
    list.TrophyImage[cup] = slider.Image(fmt::format("Trophy{}", cup),
                                         {.anchor = Anchor::Left, .at = {share * kBar.x, 30}, .size = {100, 130}},
                                         {.mode = ImageMode::Fit});
  }
  list.SterVfx = safe.Image("SterVfx", {.at = {965, 475}, .size = {300, 300}}, {.mode = ImageMode::Fit});
  list.AchievementButton =
      *safe.Button("AchievementButton", {.at = {965, 475}, .size = {230, 230}}, {.mode = ImageMode::Fit});
  // The badge sits at the trophy's lower right, clear of its stand and of the third card, and inside the design's
  // right end, which is a pad's right edge.
  list.label = safe.Image("label", {.at = {1070, 380}, .size = {110, 110}}, {.mode = ImageMode::Fit});
  list.CDButton = safe.Button("CDButton", {.at = {740, 470}, .size = {150, 150}}, {.mode = ImageMode::Fit});
  list.TestDateButton = safe.Button("TestDateButton", {.at = {0, 560}, .size = {120, 80}, .hidden = true});

  list.ReturnButton = canvas.Button(
      "ReturnButton", {.anchor = Anchor::TopLeft, .at = {40, -40}, .size = {150, 150}, .pivot = Vec2(0, 1)},
      {.mode = ImageMode::Fit});
  const auto calendar =
      // Small enough to stay above the first card on a wide phone.
      canvas.Image("Calendar", {.anchor = Anchor::Top, .at = {-560, -16}, .size = {320, 200}, .pivot = Vec2(0.5f, 1)},
                   {.mode = ImageMode::Fit});
  list.Calendar = calendar;
  list.DateText =
      calendar.Text("DateText", {.at = {0, -25}, .size = {290, 120}}, {.size = 68, .color = kInk, .wraps = false});
  const auto information = canvas.Blocker("Information", kFillHidden, Color(0, 0, 0, 0.3f));
  list.Information = information;
  const auto window = information.Image("Window", {.size = {1000, 640}}, {.mode = ImageMode::Sliced});
  list.Window = window;
  list.CopyrightText = window.Text("CopyrightText", {.size = {820, 420}}, {.size = 56, .color = kInk});
  list.CloseButton = window.Button(
      "CloseButton", {.anchor = Anchor::TopRight, .at = {-20, -20}, .size = {120, 120}, .pivot = Vec2(1, 1)},
      {.mode = ImageMode::Fit});
  // The same alpha as kDim, which AudioPlay restores after a cup's flight; keep the two equal. As
  // a hit target it holds presses back from the list while a cup is shown.
  const auto dim = canvas.Image("CNWCupAnimF", kFillHidden, {.color = Color(0, 0, 0, 80 / 255.f)});
  dim->hitTarget = true;
  list.CNWCupAnimF = dim;
  list.Mask = canvas.Blocker("Mask", kFillHidden);
  const auto hand = canvas.Child("GuideHand", {.size = {200, 200}, .hidden = true});
  list.GuideHand = hand;
  list.GuideHandImage = hand.Image("Hand", {.size = {200, 200}, .pivot = Vec2(0.3f, 0.9f)}, {.art = "ui/hand"});

  list.BackgroundAudio = ListClip("BackgroundAudio");
  list.ButtonAudio = ListClip("ButtonAudio");
  list.UpdatePromptsAudio = ListClip("UpdatePromptsAudio");
  list.LevelTutorialsAudio = ListClip("LevelTutorialsAudio");
  list.ACMPmentTutorialsAudio = ListClip("ACMPmentTutorialsAudio");
  list.BronzeAudio = ListClip("BronzeAudio");
  list.SilverAudio = ListClip("SilverAudio");
  list.GoldAudio = ListClip("GoldAudio");
  // Return looks the panel up through its instance, so it has to exist in this scene.
  Instantiate("ExitPanel", canvas);
}

}  // namespace tumbo
