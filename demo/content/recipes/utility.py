"""What the utility layer expects among the built-in resources."""

from kit.picture import Picture


def build(out):
    out.art("KivUtility/Images/kivblank", Picture(4, 4))
