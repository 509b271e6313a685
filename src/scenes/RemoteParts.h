#pragma once
// The menu's remote-message and rating dialogs, and the more-games list.
//
// Both dialogs sit in the scene's dialog layer ("CanvasDialogs"), in the
// shared dialog frame:
//   DialogNotification (DialogNotification; the fetch and the decision)
//     Body (hidden; the modal backdrop that dims and covers the menu)
//       ImageBackground (the card)
//         PanelVertical
//           PanelSubtitle: ImageTitleMessage (the promotion picture, hidden
//             but for promotions), TextTitleMessage
//           TextMessage
//         Buttons2: Button2 (action), Button1 (close / later), Button0 (no thanks)
//   DialogRateUs (DialogRateUs)
//     Body (hidden; the modal backdrop)
//       ImageBackground: ImageStars, TextTitle, TextMessage,
//         Buttons: ButtonRateNow, ButtonNoThanks
//   ReadMoreGames (ReadMoreGames), under the menu's canvas

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Adds the two dialogs and the more-games list to a main menu.
void buildRemoteDialogs(engine::World& w, engine::GameObject* canvas);

// Fits the message card to what the open dialog shows: the picture only for
// promotions, and one to three buttons.
void fitNotificationCard(engine::GameObject& body);

}  // namespace scenes
