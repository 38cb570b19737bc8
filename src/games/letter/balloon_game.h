// The balloons: five balloons with letters drop in and bob; a voice names one and the child pops it. The right
// balloon hides a gift that falls into the cart below; a wrong one says its letter and goes. Three gifts end the
// level with the gift character's show, and the map opens.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "games/letter/bridge_rules.h"

namespace tumbo {

class LetterAudio;
class GameTipSound;
struct GlobalControlLetter;

namespace balloons {

inline constexpr int kBalloons = 5, kTurns = 3;
// The pinyin balloons' skins, in the order of the question's sounds.
inline constexpr std::array<std::string_view, 20> kSyllables{"q",   "pao", "mei", "fei", "dui", "tou", "niu",
                                                             "lou", "gan", "ken", "hun", "jin", "qin", "xie",
                                                             "rui", "zai", "cui", "sao", "yan", "wai"};
// A pinyin pool that holds this many or fewer is filled again.
inline constexpr int kRefillAt = 4;

// The cart's animations and the gift character's of one gift set.
struct GiftSet {
  std::string_view atStart;
  std::array<std::string_view, kTurns> opens, catches, rests;
  std::string_view ending, speech;
};
inline constexpr std::array<GiftSet, 3> kGiftSets{{
    {"idlefen",
     {"kaifen", "kaifen1", "kaifen2"},
     {"jinfen1", "jinfen2", "jinfen3"},
     {"idlefen1", "idlefen2", "idlefen3"},
     "daxiang",
     "daxiangspeak"},
    {"idlehuang",
     {"kaihuang", "kaihuang1", "kaihuang2"},
     {"jinhuang1", "jinhuang2", "jinhuang3"},
     {"idlehuang1", "idlehuang2", "idlehuang3"},
     "zhezhi",
     "zhezhispeak"},
    {"idlekafei",
     {"kaikafei", "kaikafei1", "kaikafei2"},
     {"jinkafei1", "jinkafei2", "jinkafei3"},
     {"idlekafei1", "idlekafei2", "idlekafei3"},
     "heka",
     "hekaispeak"},
}};

// Skin names with their sounds, index for index; an entry leaves both when it is drawn.
struct SkinPool {
  std::vector<std::string> skins, sounds;
  int size() const { return static_cast<int>(std::min(skins.size(), sounds.size())); }
  std::optional<std::pair<std::string, std::string>> Draw();
  void Remove(const std::string& skin);
};

}  // namespace balloons

class MainGameBallom : public SingletonBaseUI<MainGameBallom> {
 public:
  Handle<Image> BG, endbg;
  Handle<Node> titlemask, RayCastMask, ballomParent, handHandle;
  Handle<Image> handSprite;
  std::vector<Handle<SkeletonView>> balloonViews;  // In the scene's order.
  Handle<SkeletonView> Skeleton_giftbasket, Skeleton_JW, Skeleton_gameend, skeleton_ballomtitle, Skeleton_transition;
  std::array<Handle<Image>, 3> giftgroupList;

  float ratio = 1, giftmoveY = -700;
  std::vector<Handle<SkeletonView>> selectballomList;  // The right one first.
  balloons::SkinPool pool;
  int randImg = 0, Trueindex = 0;
  bool clickable = false;

  bool pinyin() const;
  void Pop(int index);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool NetWorkLoadres();
  bool Playable() const;
  balloons::SkinPool QuestionPool() const;
  Routine ResGiftsImg();
  Routine Opening();
  Routine NoviceGuidanceTip();
  void Inits();
  void BallomMove();
  Routine ResBallomSkin();
  Routine LoadBalloon(Handle<SkeletonView> balloon, std::string skin, std::string sound, bool right);
  Routine RandomSort();
  Routine NoAnswclick(Handle<SkeletonView> balloon);
  Routine AnswOnclick(Handle<SkeletonView> balloon);
  Routine GameEnd();
  void SayLetter();
  bool guided() const;

  Handle<LetterAudio> letteraudio;
  GlobalControlLetter* globalletter = nullptr;
  Handle<GameTipSound> tip;
  Handle<Image> gifts;
  Tween seq;
};

class PhoneticBallomGame : public MainGameBallom {};

void BuildBalloonScene(Builder scene, bool pinyin);

}  // namespace tumbo
