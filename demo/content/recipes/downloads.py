"""Lessons about getting started: each way of downloading a lesson, and the ways in which that can go wrong."""

from kit.widgets import card
from recipes.single_choice import OLDER, WHOLE, Questions

FIRST_COURSE = 7050


def build(out):
    q = Questions(out, figures=WHOLE)
    asked = [("8", q.find("cat2", "cat2", "dog2")), ("4", q.who_hops("frog", "pig", "frog", "cat"))]
    # Drawn to their cards' proportions, as the choice lessons' options are, so that a wide card is no white field.
    first, second = [
        q.shaped(record, OLDER, int(sub_type)) | {"id": FIRST_COURSE * 100 + number, "period": OLDER, "subType": sub_type}
        for number, (sub_type, record) in enumerate(asked, 1)
    ]

    def with_banner(**changes):
        content = first["quesContent"]
        return [first | {"quesContent": content | {"explain": content["explain"] | changes}}]

    lessons = [
        ("loader-per-level", "Each question is downloaded while the one before is played", "truck", [first, second], {}),
        ("loader-whole", "The whole lesson is downloaded before it starts", "package", [first, second],
         {"config": {"everyLevelDownloadFixed": "0"}}),
        ("loader-no-config", "The configuration query fails, and the lesson plays all the same", "gear", [first, second],
         {"config": {"fails": True}}),
        ("error-empty", "Error dialog: the lesson has no questions", "mailbox_with_no_mail", [], {}),
        ("error-missing-file", "Error dialog: a picture is not on the server", "mag",
         with_banner(url="{host}/files/downloads/nothing.png"), {}),
        ("error-damaged-file", "Error dialog: a picture never has the size it should", "broken_heart", with_banner(size=1), {}),
        ("error-too-old", "Update dialog: the lesson needs a newer app", "arrow_up", [first | {"subType": "99"}],
         {"data": {"isUpdate": "1"}}),
    ]
    for course, (name, description, tile, questions, more) in enumerate(lessons, FIRST_COURSE):
        modules = {game_type: [question | {"courseId": course} for question in questions] for game_type in "12"}
        out.lesson(name, description, card(tile), message={"courseId": str(course)}, modules=modules, **more)
