"""The backdrop of the older children's course games."""

from kit.palette import CREAM, GREEN, SAND, lighter
from kit.scenery import course_meadow


def build(out):
    out.art("course/backdrop", course_meadow(colors=(SAND, CREAM), grass=lighter(GREEN, 0.25)))
