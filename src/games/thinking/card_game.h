// The card games of the map of months. Memory: the cards show, turn face down after the first question, and the
// child turns them one at a time to find the ones that answer it. Pair: the child picks two cards at a time to find
// the pairs, face up or, as in memory, face down. They are one game; the table in card_rules.h holds what differs.
#pragma once

#include "engine/tween/tween.h"
#include "games/thinking/card_rules.h"
#include "games/thinking/think_v2_frame.h"

namespace tumbo {

// A card: its face, the face once picked, its back and a star for a find.
class ThinkV2Card : public ScreenBase {
 public:
  // The memory and pair games' card templates.
  static void RegisterTemplates();

  Handle<Image> options, optionselect, cardBackImg;
  Handle<SkeletonView> Right_star;
  Handle<Button> button;

 protected:
  void OnStart() override;

 private:
  Routine LoadStar();
};

class MemoryThinkingGameV2;
class PairThinkingGameV2;

// Each game's card knows its game, which it finds by the game's object name when it starts.
class MemoryThinkingV2Option : public ThinkV2Card {
 public:
  Handle<MemoryThinkingGameV2> memorythinkgame;

 protected:
  void OnStart() override;
};

class PairThinkingV2Option : public ThinkV2Card {
 public:
  Handle<PairThinkingGameV2> pairthinkgame;

 protected:
  void OnStart() override;
};

class ThinkCardGameV2 : public ThinkV2Game {
 public:
  explicit ThinkCardGameV2(const thinking::CardGameRow& row) : row(row) { logsPromptLimit = true; }

  Handle<Node> OptionsParent;
  std::vector<Handle<ThinkV2Card>> choicelist;

  // Whether the cards take picks: they have been handed out, and no pick is being judged or turned.
  bool isChoosing() const { return choosing && !isclick && !RayCastMask->active(); }
  bool playsFaceDown() const { return faceDown; }
  bool judgesPairs() const { return row.judgesPairs; }

 protected:
  static Handle<Node> BuildCanvas(Builder canvas, ThinkCardGameV2& game);

  void OnStart() override;
  std::optional<std::string> CheckContent() const override;
  Routine LoadGameSource() override;
  void ResetInits() override;
  void ReplayTopic() override;
  void OnTopicVoiceEnded(TopicVoice which) override;
  void OnTopicVoiceUnheard(TopicVoice which) override;

 private:
  Routine ResNetworkLoadEvery();
  Routine Insoptions();
  void Inisoptions();
  Routine OptionDisplay();
  void PlayTopic(bool replay);
  Routine TurnDown();
  void CardOverturn(ThinkV2Card& card);
  void ChoiceOnclick();
  void ChoiceSelect(int index);
  Routine Pick(int index);
  Routine ChoiceCorrect(std::vector<Handle<ThinkV2Card>> found);
  Routine ChoiceWrong(std::vector<Handle<ThinkV2Card>> picked);
  Routine ChangeNextsub();

  std::vector<model::ThinkConnectList>& connectList() const { return totalpage().connectList; }
  int FindsNeeded() const;

  const thinking::CardGameRow& row;
  bool faceDown = true;
  model::ImageFile CardBackImg;
  std::vector<Handle<ThinkV2Card>> selectanswerlist;
  std::vector<int> selectanswerKeylist;
  int totalanswNum = 0, trueindex = 0, topicvoice = 0;
  bool isCardBack = true, isclick = false, topicStarted = false, choosing = false;
  Tween confirmSeq, wrongseq;
  RoutineHandle turnDown;
};

class MemoryThinkingGameV2 : public ThinkCardGameV2 {
 public:
  static constexpr std::string_view kObjectName = "MemoryThinkingGame";
  MemoryThinkingGameV2() : ThinkCardGameV2(thinking::kMemoryGame) {}
  static Handle<Node> BuildCanvas(Builder scene);
};

class PairThinkingGameV2 : public ThinkCardGameV2 {
 public:
  static constexpr std::string_view kObjectName = "PairThinkingGame";
  PairThinkingGameV2() : ThinkCardGameV2(thinking::kPairGame) {}
  static Handle<Node> BuildCanvas(Builder scene);
};

}  // namespace tumbo
