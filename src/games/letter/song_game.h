// The song level: the child picks an avatar and sings along with a letter song while the front camera shows the
// child's face; the take can be heard again with the video, and the song handed to the host for sharing.
#pragma once

#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "engine/video/video_player.h"

namespace tumbo {

class LetterAudio;
class LetterSongRecord;
class LetterSongCamera;

class MainGameLetterSong : public SingletonBaseUI<MainGameLetterSong> {
 public:
  static constexpr int kAvatars = 3;

  Handle<Image> bg, personbg, iconkuangimg, iconimg, handSprite, pingmu1, pingmu2, maskcamImg, maskcamImg2;
  Handle<Node> bgparent, RayCastMask, RecordRequest, titlemask, headportraitChoice, Cameraiconkuang, Cameraicon,
      RecordPage, VideoPlayPage, gameEndPage, sharemask, sharePage, handHandle, bganimparent, ReturnBtn;
  std::array<Handle<Button>, kAvatars> icons;
  std::array<Handle<Node>, kAvatars> avatarBackgrounds;
  Handle<SkeletonView> Skeleton_title, Skeleton_banjw, Skeleton_quanjw, Skeleton_record, Skeleton_bghua,
      Skeleton_guzhang, Skeleton_girlbg, Skeleton_catbg1, Skeleton_catbg2, Skeleton_robotbg;
  Handle<Button> recordButton, btn_recordplay, btn_recordclose, btn_playclose, btn_backplay, btn_playagain, btn_share,
      btn_close, btn_sharefri, btn_circle, sharemaskButton;
  Handle<VideoPlayer> VideoRawImg, VideoplayRawImg;
  Handle<LetterSongCamera> CameraScr;
  Handle<LetterSongRecord> RecordScr;
  Handle<LetterAudio> letteraudio;

  bool isrecord = false;
  std::optional<std::string> userecord;  // The song's public address, once the read request has answered.
  std::string messageToApp;
  float ratio = 1, ratiowidth = 1, ratioheight = 1, ratiobg = 1;
  // The frames of the three avatars, in the order of their buttons.
  std::array<Sprite, kAvatars> frames;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void AdaptationPhoneAndPad();
  void NetworkResLoad();
  Routine Getvideoframe();
  Routine Getvideoframe2();
  Routine LoadSource();
  Routine CreatSpine();
  void completetitle();
  Routine BanJWSound();
  void ChooseAvatar(int k);
  Routine choiceiconEnd();
  Routine RecordAgain();
  Routine YindaoHand();
  void OpenRecordPage();
  void CloseRecordPage();
  void Videobtn(Node& control);
  void RecordTap();
  void WatchVideo();
  void BackFromVideo();
  void ReturnGameendPage();
  void GameFinish();
  Routine Replay();
  Routine recordvideoplay();
  Routine Leave(std::string scene);
  void Share();
  void CloseShare();
  Routine ShareSubmitResult();
  void ToApp(std::string kind);
  void Tap(Handle<Button> button, std::function<void()> action);

  bool sharesBound = false;
};

class PhoneticSongGame : public MainGameLetterSong {};

Node& BuildSongCanvas(Builder parent);

}  // namespace tumbo
