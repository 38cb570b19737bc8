/*
 * Runs a picture game in which the child taps the cards that answer a spoken question, and each
 * right card flies to an area where a picture is revealed. ResetInits starts a page with two
 * routines: one brings in the background and persona and asks the question, the other shuffles and
 * lays out the cards. RayCastMask is the gate for input: the question's voice lowers it, a tap
 * raises it, and the routine that plays out the verdict lowers it again. The last find leads
 * through changeNexttotal back to ResetInits, until the level is over.
 */
#include "games/thinking/click_thinking_game.h"

#include <algorithm>
#include <span>

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/tween/tween.h"
#include "games/thinking/month_rules.h"
#include "ui/palette.h"

namespace tumbo {

using namespace thinking;

namespace {

// BuildCanvas gives the grid the height of two rows, so another number of slots or columns needs
// that size changed too.
constexpr int kSlots = 6, kColumns = 3;
constexpr Vec2 kCell{280, 280}, kSpacing{50, 50};
constexpr Vec2 kGridAt{470, 110};
constexpr Vec2 kRevealAt{-640, 0}, kRevealSize{938, 1284};
constexpr Vec2 kPersonaAt{880, -420};  // Its feet stand 46 px above a phone's bottom edge.
constexpr float kPersonaScale = 0.95f;
constexpr float kGridSettles = 0.1f, kFlightSeconds = 1.5f, kFlightShrink = 0.6f, kFlightDrop = 300;
constexpr float kPunchSeconds = 1, kRevealFades = 2.8f;
constexpr Vec2 kPunch{30, 0};
constexpr int kPunchVibrato = 6;

const char* const kBadPage = "网络异常092";

bool HasFile(const FileRecord& file) { return !file.localPath.empty(); }

}  // namespace

void ClickThinkingGameV2::OnCreate() { ThinkV2Game::OnCreate(); }

void ClickThinkingGameV2::OnStart() {
  RayCastMask->SetActive(true);
  ThinkV2Game::OnStart();
}

// personaAnimPlay takes the front of topicAudioList without a test of its own and leans on this
// check. Pages are counted from 1 in the messages.
std::optional<std::string> ClickThinkingGameV2::CheckContent() const {
  for (int page = 0; page < kMonthGamePages; ++page) {
    const model::PageList& each = content().pageList[page];
    if (each.answerNum < 1) return fmt::format("page {} asks for no pick", page + 1);
    if (each.topicAudioList.empty()) return fmt::format("page {} has no question", page + 1);
  }
  return {};
}

Routine ClickThinkingGameV2::LoadGameSource() {
  Right_star->node().SetActive(false);
  LoadResources& art = LoadResources::ins();
  co_await Loaded(art.rightstar);
  // The star is hung on the tapped card later and must not catch taps there.
  Right_star->hitTarget = false;
  Right_star->SetData(art.rightstar);
}

// Bound to slots, not to pictures: the buttons outlast a page, and OptionClick looks up which
// picture the slot holds now.
void ClickThinkingGameV2::BindGame() {
  for (int slot = 0; slot < static_cast<int>(optionlist.size()); ++slot) {
    optionlist[slot]->onClick.Connect(*this, [this, slot] { OptionClick(slot); });
  }
}

void ClickThinkingGameV2::ResetInits() {
  // Both routines below read totalpage(), so a finished level has to leave before they start.
  if (LevelOver()) {
    StartRoutine(EndLevel());
    return;
  }
  for (const auto& picture : OptionShowParent->children()) picture->Destroy();
  trueindex = 0;
  Remindindex = 0;
  questrueonce = true;
  choiceanswerKey.clear();
  showanswerlist.clear();
  // The two run side by side, so the cards can be laid out while the persona is still loading or
  // the opening plays.
  StartRoutine(ResNetworkLoadEvery());
  StartRoutine(CreateShowOprion());
}

Routine ClickThinkingGameV2::ResNetworkLoadEvery() {
  const model::PageList& page = totalpage();
  // Background and persona are both optional. A page that brings none keeps what the page before
  // it had, and that persona walks in again.
  if (HasFile(page.backImg)) LoadPicture(page.backImg, bg);
  if (HasFile(page.characterAnimation)) {
    AniaudioClips2.clear();
    Log("角色动画路径==={}", Tools::ABSpinePaths(questotalnum + 1) + "action_persona");
    // questotalnum counts from 0 and the bundles from 1, so the third page, at 2, loads bundle 3.
    ThinkV2Bundle persona = co_await LoadBundle("action_persona", questotalnum + 1);
    std::ranges::move(persona.clips, std::back_inserter(AniaudioClips2));
    // Without its persona the page still asks its question; nobody walks in.
    if (persona.data) {
      PrepareSkeleton(*Skeleton_persona, std::move(persona.data));
    } else {
      // Nor does the last page's figure stand in for it.
      LogError("AB包加载错误: action_persona");
      Skeleton_persona->SetData(nullptr);
      Skeleton_persona->node().SetActive(false);
    }
  }
  if (questotalnum == 0) co_await OpeningShow();
  co_await personaAnimPlay();
}

Routine ClickThinkingGameV2::personaAnimPlay() {
  const auto& page = totalpage();
  if (Skeleton_persona->data()) {
    InitDragSpine(*Skeleton_persona, AniaudioClips2);
    Skeleton_persona->node().SetActive(true);
    // Awaited, so the question starts only when the persona has arrived.
    co_await Skeleton_persona->Play("in");
  }
  TopicvoicePlay(page.topicAudioList.front());
}

void ClickThinkingGameV2::ReplayTopic() {
  // LevelOver() is tested first because after the last page totalpage() must not be read.
  if (LevelOver() || totalpage().topicAudioList.empty()) return;
  TopicvoicePlay(totalpage().topicAudioList.front(), {.replay = true});
}

void ClickThinkingGameV2::OnTopicVoiceStarted(TopicVoice which) {
  // A replay leaves input as it was. Opened, it would let a tap during a flight count a right pick as wrong, and a
  // tap during the page's exit be read against the next page's cards, or after the fifth against a page not there.
  if (!which.replay) RayCastMask->SetActive(false);
  Persona("speak", true);
}

void ClickThinkingGameV2::OnTopicVoiceEnded(TopicVoice) {
  Persona("idle", true);
  StartPrompt();
}

void ClickThinkingGameV2::Persona(std::string_view animation, bool loop) {
  if (Skeleton_persona->data()) Skeleton_persona->Set(std::string(animation), loop);
}

// The animation name is taken by value because the routine outlives the call: a reference to the
// caller's temporary string would be dead on resuming. Without a persona there is no wait at all.
Routine ClickThinkingGameV2::PersonaThenIdle(std::string animation) {
  if (Skeleton_persona->data()) co_await Skeleton_persona->Play(animation);
  Persona("idle", true);
}

// Fills three stores that OptionCorrectChoice reads: the hidden reveal images, the keys of each
// answer group, and the reveal pictures by their group's key. Then it deals the options to the
// slots, after checking that every group can be finished.
Routine ClickThinkingGameV2::CreateShowOprion() {
  model::PageList& page = totalpage();
  optionshowlist.clear();
  optionshowkeylist.clear();
  optionshowpiclist.clear();
  for (int i = 0; i < static_cast<int>(page.optionShowPicList.size()); ++i) {
    Node& picture = OptionShowParent->AddChild("optionshow" + std::to_string(i));
    picture.size = kRevealSize;
    Image& image = picture.Add<Image>();
    image.hitTarget = false;
    picture.SetActive(false);
    optionshowlist.emplace_back(image);
  }
  const int needed = page.answerNum;
  for (int i = 0; i < static_cast<int>(page.answerOptionPicList.size()); ++i) {
    const auto& group = page.answerOptionPicList[i];
    if (static_cast<int>(group.answerPic.size()) != needed) {
      DispatchUIEvent(UIEventCode::NetErrorQuit, std::string(kBadPage));
      // A group with too many pictures also raises the error, but is cut to its first keys and the
      // set-up goes on. One with too few ends it here, as the loop below would read past its end:
      // with two needed, a group of one stops.
      if (static_cast<int>(group.answerPic.size()) < needed) co_return;
    }
    std::vector<int> keys;
    for (int p = 0; p < needed; ++p) keys.push_back(group.answerPic[p].key);
    optionshowkeylist.push_back(std::move(keys));
    // A group beyond the end of showOptionPicList gets no entry, and its finds then reveal
    // nothing.
    if (i < static_cast<int>(page.showOptionPicList.size())) {
      const auto& reveal = page.showOptionPicList[i];
      optionshowpiclist[reveal.key] = reveal.showPic;
    }
  }
  // Shuffled in the page's own list, so that the slot number stays a valid index for OptionClick
  // and OptionCorrectChoice.
  RandomSort(page.optionPicList, static_cast<int>(page.optionPicList.size()));
  // Slot k shows option k: with fewer options than slots, laying out the cards or tapping one would read past the end
  // of the list.
  if (page.optionPicList.size() < optionlist.size()) co_return QuitWithError(*this, kBadPage);
  // A group that names a picture no card shows could never be finished: a child whose first pick fell in it would
  // wait on the page for ever. The page says its data is bad instead.
  const auto shown = std::span(page.optionPicList).first(optionlist.size());
  const auto onACard = [shown](int key) {
    return std::ranges::find(shown, key, &model::ImageFile::key) != shown.end();
  };
  for (const auto& keys : optionshowkeylist) {
    if (!std::ranges::all_of(keys, onACard)) co_return QuitWithError(*this, kBadPage);
  }
  Grid& grid = *OptionsParent->Get<Grid>();
  grid.SetEnabled(true);
  for (int slot = 0; slot < static_cast<int>(optionlist.size()); ++slot) {
    Node& node = optionlist[slot]->node();
    LoadPicture(page.optionPicList[slot], node.Get<Image>());
    // A card found on the last page was left inactive and at 0.6 of its size.
    node.scale = {1, 1};
    node.SetActive(true);
  }
  // The last page moved and hid some slots while the grid was off; it would not see that on its own.
  grid.Arrange();
  co_await Seconds(kGridSettles);
  // Off again, so that a card can come to the front and fly without the grid laying the others out
  // anew.
  grid.SetEnabled(false);
}

void ClickThinkingGameV2::OptionClick(int slot) {
  StopTopicVoice();
  StopPrompt();
  audioManager.StopClipsWithoutBGM();
  Log("点击选项");
  // Raised before the pick is judged, so that a second tap has to wait until this one has played
  // out.
  RayCastMask->SetActive(true);
  Persona("idle", true);
  Skeleton_sounds->ClearTracks();
  const model::PageList& page = totalpage();
  if (optionshowkeylist.empty()) return QuitWithError(kBadPage);
  const int key = page.optionPicList[slot].key;
  const ClickVerdict verdict = JudgeClick(optionshowkeylist, choiceanswerKey, key);
  // Used for the log alone: the number of groups looked at up to the match. A match in group 1
  // gives two lines, and no match among three groups gives three.
  const int tried = verdict.group < 0 ? static_cast<int>(optionshowkeylist.size()) : verdict.group + 1;
  for (int i = 0; i < tried; ++i) Log("{}", choiceanswerKey.empty() ? "第一个正确选项" : "不是第一个正确选项");
  // A pick that is still flying keeps the page's count where it was.
  if (verdict.right && !isclickend) {
    StartRoutine(OptionCorrectChoice(verdict.group, slot));
  } else {
    StartRoutine(OptionWrongChoice(slot));
  }
}

Routine ClickThinkingGameV2::OptionCorrectChoice(int group, int slot) {
  const model::PageList& page = totalpage();
  const int key = page.optionPicList[slot].key;
  const auto& keys = optionshowkeylist[group];
  // The key's place within its group also picks the reveal image to fly to and the picture to show
  // there.
  const int p = static_cast<int>(std::ranges::find(keys, key) - keys.begin());
  // True for as long as a right pick is under way; OptionClick treats any other pick in that time
  // as wrong.
  isclickend = true;
  choiceanswerKey.push_back(key);
  Node& option = optionlist[slot]->node();
  const Node& target = p < static_cast<int>(optionshowlist.size()) ? optionshowlist[p]->node() : *OptionShowParent;
  // The card is a child of OptionsParent, so the target's place is converted to that node's space
  // before the card is moved by local position.
  const Vec2 v = OptionsParent->ToLocal(target.worldPosition());
  option.BringToFront();
  ++trueindex;
  Log("回答正确=={}", trueindex);
  audioManager.PlayAudio(SoundEnum::AnswerCorrect, false, 1);

  Handle<Image> revealed;
  // Groups count from 0 and the reveal keys from 1, so group 0 looks up key 1.
  const auto list = optionshowpiclist.find(group + 1);
  if (list != optionshowpiclist.end() && p < static_cast<int>(list->second.size())) {
    const int wanted = list->second[p].key;
    const auto& pictures = page.optionShowPicList;
    const auto match = std::ranges::find(pictures, wanted, [](const model::ImageFile& each) { return each.key; });
    const int s = match == pictures.end() ? 0 : static_cast<int>(match - pictures.begin());
    if (s < static_cast<int>(optionshowlist.size())) revealed = optionshowlist[s];
    if (match != pictures.end() && revealed) {
      // Only a picture that has loaded joins the list that changeNexttotal hides later.
      LoadPicture(*match, revealed, [this, revealed] { showanswerlist.push_back(revealed); });
    }
  }

  // One star serves all cards. It moves under the tapped one, and the scale and position it
  // carried over are then reset so that it sits on that card.
  Right_star->node().SetParent(option, Keep::World);
  Right_star->node().scale = {1, 1};
  Right_star->node().position = {0, 0};
  Right_star->node().SetActive(true);
  co_await Right_star->Play("action_animation");
  Right_star->node().SetActive(false);
  tween::MoveLocal(option, {v.x, v.y - kFlightDrop}, kFlightSeconds);
  // Move and shrink run together and only the shrink is awaited, so both need the same length for
  // the card to have landed when the routine goes on.
  co_await tween::Scale(option, kFlightShrink, kFlightSeconds);

  isclickend = false;
  RayCastMask->SetActive(false);
  option.SetActive(false);
  if (revealed) {
    revealed->node().SetActive(true);
    // Later finds go further back in the child order, held to the last child: with three images,
    // the third find gets index 2, not 3.
    revealed->node().SetSiblingIndex(std::min(trueindex, OptionShowParent->childCount() - 1));
  }
  const bool pageDone = trueindex >= page.answerNum;
  // Raised again with no wait in between, so no tap slips in after the last find. Before that, the
  // child may go on picking while the persona still plays "right".
  if (pageDone) RayCastMask->SetActive(true);
  StartPrompt();
  co_await PersonaThenIdle("right");
  if (pageDone) co_await changeNexttotal();
}

Routine ClickThinkingGameV2::OptionWrongChoice(int slot) {
  Log("回答错误");
  // One slip marks the whole page, until ResetInits sets the flag anew.
  questrueonce = false;
  audioManager.PlayAudio(SoundEnum::AnswerWrong, false, 1);
  StartRoutine(PersonaThenIdle("wrong"));
  // The mask stays up until the card has finished shaking. The persona's "wrong" runs alongside
  // and is not waited for.
  co_await tween::PunchPosition(optionlist[slot]->node(), kPunch, kPunchSeconds, kPunchVibrato, 1);
  RayCastMask->SetActive(false);
  StartPrompt();
}

Routine ClickThinkingGameV2::changeNexttotal() {
  StopPrompt();
  audioManager.StopClipsWithoutBGM();
  RayCastMask->SetActive(true);
  // ResetInits only reads which page is current, so the finished page has to be closed before it
  // runs.
  FinishPage();
  Log("切换下一题");
  // The finished page's pictures go a little later, unless the next page has cleared them already.
  After(kRevealFades, [shown = showanswerlist] {
    for (const Handle<Image>& picture : shown) {
      if (picture) picture->node().SetActive(false);
    }
  });
  if (Skeleton_persona->data()) co_await Skeleton_persona->Play("out");
  Log("切换下一题====");
  Skeleton_persona->node().SetActive(false);
  ResetInits();
}

Handle<Node> ClickThinkingGameV2::BuildCanvas(Builder scene) {
  const auto canvas = BuildThinkV2Canvas(scene, "GameCanvasGame1");
  auto& game = canvas.Add<ClickThinkingGameV2>();
  const Builder play = BuildThinkV2Frame(canvas, game);
  game.OptionShowParent = play.Child("OptionShowParent", {.at = kRevealAt, .size = kRevealSize});
  // Three cells of 280 with two gaps of 50 make 940 across, and two cells with one gap make 610
  // down.
  const auto grid =
      play.Grid("OptionsParent",
                {.at = kGridAt, .size = {kCell.x * kColumns + kSpacing.x * (kColumns - 1), kCell.y * 2 + kSpacing.y}},
                {.spacing = kSpacing, .cell = kCell, .columns = kColumns});
  game.OptionsParent = grid;
  for (int slot = 0; slot < kSlots; ++slot) {
    const auto option =
        grid.Button(fmt::format("option{}", slot + 1), {.size = kCell, .hidden = true}, {.mode = ImageMode::Fit});
    // The order of adding sets the slot number: "option1" is slot 0.
    game.optionlist.push_back(option);
  }
  game.Skeleton_persona =
      play.With<SkeletonView>("Skeleton_persona", {.at = kPersonaAt, .scale = kPersonaScale, .hidden = true});
  game.Right_star = play.With<SkeletonView>("Right_star", {.hidden = true});
  return canvas;
}

}  // namespace tumbo
